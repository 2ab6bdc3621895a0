/*
 * Stands in for actions without behaviour: the constructor records how the catalogue describes the
 * action, and Run only logs a warning and finishes at once.
 */
#include "velakit/actions/catalogue/ActionUnbuilt.h"

#include <string>

#include "velakit/actions/ActionList.h"

namespace Vela {

ActionUnbuilt::ActionUnbuilt(ActionCategory category, std::string_view title,
                             std::string_view description, std::string_view className,
                             int32_t sockets, Reason reason)
    : category_(category),
      title_(title),
      description_(description),
      className_(className),
      sockets_(sockets),
      reason_(reason) {
    // The base class's own fields are filled too, as owned strings. The private members are views,
    // so the text passed in must outlive the action, as the macros' string literals do.
    this->category = category;
    this->title = std::string(title);
    this->description = std::string(description);
}

float ActionUnbuilt::Run() {
    std::string message = "'";
    message += CategoryName(category_);
    message += ": ";
    message += title_;
    message += "' (";
    message += className_;
    message += reason_ == Reason::SubsystemMissing
                   ? ") does nothing: its subsystem is not part of this build."
                   : ") does nothing yet: its subsystem's behaviour is not part of this build.";
    // The parent list, if assigned, goes along as the warning's context.
    LogWarning(message, parentList_.Get());
    return 0;
}

}  // namespace Vela
