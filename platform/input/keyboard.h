// Keyboard state and the application-wide key hook.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/input/input_events.h"

// Whether a key is held now, as seen by the program's own key events (key_* code).
bool key_is_down_(int32_t key_code);
// The current mod_* bits.
int32_t shift_state_();
// Caps Lock's lamp state.
bool caps_lock_on_();

// The hook sees every key-down (auto-repeats included) and key-up of the application before
// the focused window does. Returning true swallows the key: the window never sees it.
// One hook at a time; setting another replaces it, an empty function removes it.
using key_hook_fn_ = std::function<bool(const key_event_&)>;
void set_key_hook_(key_hook_fn_ hook);
void remove_key_hook_();
bool key_hook_installed_();

// Where the hook's owner keeps text fields of its own inside windows that do not take text
// themselves (their keys reach the field through the hook), this says whether the keys sent to
// a window go to such a field now. That window then takes composed characters and an input
// method's text, which reach the hook as typed characters without a key (key_code 0).
using routes_text_fn_ = std::function<bool(int32_t window)>;
void set_routes_text_(routes_text_fn_ fn);
bool routes_text_(int32_t window);
// Hands what an input method committed to a window of routed text to the hook, one character
// at a time.
void hook_typed_text_(int32_t window, const std::u32string& text, int32_t shift);
// Tells the input method again whether the focused window takes text: after anything that may
// have moved the keys to or from a routed field (a click, a key).
void recheck_text_input_();

// The typed character of a key code on a US keyboard with the Polish letters on AltGr (letters,
// digits, punctuation, space), as Caps Lock, Shift and AltGr make it; 0 when the key types
// nothing. The layout that synthetic keys type with when they carry no character of their own.
uint32_t us_character_of_(int32_t key_code, int32_t shift, bool caps_lock);

// The key code of a key from what the layout gives it (`by_layout`: the key_* code of the letter,
// punctuation or key the layout names; 0 for a letter of another script) and from its place on a
// US keyboard (`by_place`, 0 where the platform does not tell it). A Latin letter is the letter
// printed on the key, so that Ctrl+Z is the key marked Z on QWERTZ and AZERTY keyboards alike;
// a key whose layout gives no Latin letter (Cyrillic, Greek, or a letter on AltGr) keeps its place,
// as desktop toolkits do, and so do the digit row's keys; punctuation on a letter's place (the
// comma of AZERTY) is named by its punctuation.
int32_t key_code_of_layout_(int32_t by_layout, int32_t by_place);
// The shift bits of a key that types `ch`: Ctrl and Alt held together over a key that gives a
// printable character are AltGr (X reports the third level so under some setups), which types,
// and is neither a Ctrl shortcut nor an Alt accelerator.
int32_t typing_shift_bits_(int32_t shift, uint32_t ch);
