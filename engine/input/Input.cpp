/*
 * Forwards each static read to one installed service pointer, and answers with a neutral value
 * when there is none. Callers can therefore read input before a service is installed or after it
 * is removed, without checking first.
 */
#include "engine/input/Input.h"

namespace Engine {
namespace {

// Not owned: whoever installs a service must remove or replace it before destroying it.
InputService* current = nullptr;

}  // namespace

void Input::SetService(InputService* service) {
    current = service;
}

InputService* Input::Service() {
    return current;
}

int32_t Input::TouchCount() {
    return current ? current->TouchCount() : 0;
}

Touch Input::GetTouch(int32_t index) {
    // The index goes to the service unchecked; without a service, any index gives a default Touch.
    return current ? current->GetTouch(index) : Touch{};
}

Vector2 Input::PointerPosition() {
    return current ? current->PointerPosition() : Vector2{};
}

bool Input::PointerButton(int32_t button) {
    return current && current->PointerButton(button);
}

bool Input::PointerButtonDown(int32_t button) {
    return current && current->PointerButtonDown(button);
}

bool Input::PointerButtonUp(int32_t button) {
    return current && current->PointerButtonUp(button);
}

Vector2 Input::ScrollDelta() {
    return current ? current->ScrollDelta() : Vector2{};
}

bool Input::Button(std::string_view name) {
    return current && current->Button(name);
}

bool Input::ButtonDown(std::string_view name) {
    return current && current->ButtonDown(name);
}

bool Input::ButtonUp(std::string_view name) {
    return current && current->ButtonUp(name);
}

float Input::Axis(std::string_view name) {
    return current ? current->Axis(name) : 0.0f;
}

float Input::AxisRaw(std::string_view name) {
    return current ? current->AxisRaw(name) : 0.0f;
}

bool Input::KnowsButton(std::string_view name) {
    // False can also mean that no service is installed, not just that the name is unknown.
    return current && current->KnowsButton(name);
}

bool Input::KnowsAxis(std::string_view name) {
    return current && current->KnowsAxis(name);
}

bool Input::AnyKey() {
    return current && current->AnyKey();
}

bool Input::QuitRequested() {
    return current && current->QuitRequested();
}

std::span<const TextEvent> Input::TextEvents() {
    return current ? current->TextEvents() : std::span<const TextEvent>();
}

std::string_view Input::TextOf(const TextEvent& event) {
    return current ? current->TextOf(event) : std::string_view();
}

void Input::SetTextInputActive(bool active) {
    // Without a service the request is dropped, not remembered: a service installed later has to
    // be told again.
    if (current) {
        current->SetTextInputActive(active);
    }
}

}  // namespace Engine
