// Activation changes of the program's top-level windows as events, so that nothing needs to
// poll the active window.
#pragma once
#include <cstdint>
#include <functional>

// Calls f after every change of the active window the platform reports; returns an id for
// remove_activation_listener_.
int32_t add_activation_listener_(std::function<void()> f);
void remove_activation_listener_(int32_t id);
