#pragma once
// The shared behaviour of catalogued actions whose subsystem this build does not have, or whose
// behaviour comes with the subsystem it acts on: each run warns that it does nothing, naming the
// action, and the list goes on along the first output.

#include <string_view>

#include "velakit/actions/Action.h"

namespace Vela {

class ActionUnbuilt : public Action {
public:
    /// Why the action does nothing yet.
    enum class Reason : int32_t { SubsystemMissing = 0, BehaviourPending = 1 };

    ActionUnbuilt(ActionCategory category, std::string_view title, std::string_view description,
                  std::string_view className, int32_t sockets = 1,
                  Reason reason = Reason::SubsystemMissing);

    ActionCategory Category() const override { return category_; }
    std::string_view Title() const override { return title_; }
    std::string_view Description() const override { return description_; }
    int32_t NumSockets() const override { return sockets_; }
    void AssignParentList(ActionList* list) override { parentList_ = list; }
    float Run() override;
    void Skip() override { Run(); }
    int32_t GetNextOutputIndex() override { return endings.empty() ? -1 : 0; }

    Reason WhyUnbuilt() const { return reason_; }
    std::string_view ClassName() const { return className_; }

private:
    ActionCategory category_;
    std::string_view title_;
    std::string_view description_;
    std::string_view className_;
    int32_t sockets_;
    Reason reason_;
    Engine::Ref<ActionList> parentList_;
};

/// A catalogued action of a subsystem this build does not include.
#define VELA_UNBUILT_ACTION(Class, Cat, TitleText, DescriptionText, Sockets)                     \
    class Class final : public ActionUnbuilt {                                                   \
    public:                                                                                      \
        Class()                                                                                  \
            : ActionUnbuilt(ActionCategory::Cat, TitleText, DescriptionText, #Class, Sockets) {} \
    };

/// A catalogued action whose behaviour arrives with the subsystem it acts on.
#define VELA_PENDING_ACTION(Class, Cat, TitleText, DescriptionText, Sockets)                  \
    class Class final : public ActionUnbuilt {                                                \
    public:                                                                                   \
        Class()                                                                               \
            : ActionUnbuilt(ActionCategory::Cat, TitleText, DescriptionText, #Class, Sockets, \
                            Reason::BehaviourPending) {}                                      \
    };

}  // namespace Vela
