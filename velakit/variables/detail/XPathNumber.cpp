#include "velakit/variables/detail/XPathNumber.h"

#include <exception>
#include <string>

#include <pugixml.hpp>

namespace Vela::detail {

bool EvaluateXPathNumber(std::string_view expression, double& result) {
    // Formulas are evaluated against an empty document: a name in one selects nothing, and
    // converts to NaN as XPath says.
    static const pugi::xml_document empty;
    try {
        const pugi::xpath_query query(std::string(expression).c_str());
        result = query.evaluate_number(empty);
        return true;
    } catch (const std::exception&) {
        // Syntax errors, unknown functions and variables, queries nested past the library's
        // depth limit, and running out of memory on a huge one all end here.
        return false;
    }
}

}  // namespace Vela::detail
