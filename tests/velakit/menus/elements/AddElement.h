#pragma once
// Adds an element of kind T to a test's menu, numbered after those it has, and initialises it.

#include <cstdint>
#include <memory>
#include <string>

#include "velakit/menus/Menu.h"

namespace VelaTest {

template <class T>
T* AddElement(Vela::Menu& menu, const std::string& title) {
    auto element = std::make_unique<T>();
    element->title = title;
    element->ID = static_cast<int32_t>(menu.elements.size());
    T* raw = element.get();
    menu.elements.push_back(std::move(element));
    raw->Initialise(menu);
    return raw;
}

}  // namespace VelaTest
