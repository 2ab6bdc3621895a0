#include "velakit/save/SaveOperation.h"

#include <utility>

#include "velakit/save/SaveFileText.h"

namespace Vela {

SaveOperation::SaveOperation(Job job, bool threaded) : job_(std::move(job)) {
    if (threaded && job_.handler->SupportsSaveThreading()) {
        worker_ = std::thread([this] { Run(); });
    } else {
        Run();
    }
}

SaveOperation::~SaveOperation() {
    Wait();
}

void SaveOperation::Wait() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

void SaveOperation::Run() {
    const std::string text = SaveFileText::Create(job_.saveData, job_.levels, *job_.format);
    result_ = job_.handler->Save(job_.requestedSave, text);
    // The release pairs with Poll's acquire: the main thread sees the result once it sees the
    // state.
    state_.store(result_.success ? State::Succeeded : State::Failed, std::memory_order_release);
}

}  // namespace Vela
