#pragma once
// A component that answers named messages sent to its object, so authored data can call into
// game code by name (for example an interaction that sends "OpenLocker" to an object).
//
//     class Locker : public Engine::Component, public Engine::MessageReceiver {
//         bool ReceiveMessage(std::string_view message) override {
//             if (message != "OpenLocker") return false;
//             Open();
//             return true;
//         }
//     };

#include <string_view>

namespace Engine {

class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    /// Handles `message` and returns true, or returns false when it is not one of its own.
    virtual bool ReceiveMessage(std::string_view message) = 0;
};

}  // namespace Engine
