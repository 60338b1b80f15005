// The desktop's view of the program's windows, read from the X server as a taskbar or pager reads
// it: the manager's stacking order, window states and types, owners; a taskbar's request to
// bring a window back, and a manager's resize. Every call answers "nothing" where no X server runs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class window_;

// The X window of a top-level window of ours; 0 without one.
uint32_t x_window_of_(const window_& w);
// The running manager's name as it announces itself; empty without one.
std::string x_manager_name_();
// The managed windows bottom to top (_NET_CLIENT_LIST_STACKING).
std::vector<uint32_t> x_stacking_();
// Where a window stands in that order (-1: not listed).
int32_t x_stack_index_(uint32_t window);
// WM_TRANSIENT_FOR: the window this one belongs to, 0 for none.
uint32_t x_transient_for_(uint32_t window);
// The atom names of an atom-list property (_NET_WM_STATE, _NET_WM_WINDOW_TYPE).
std::vector<std::string> x_atom_names_(uint32_t window, const char* property);
bool x_has_atom_(uint32_t window, const char* property, const char* name);
// The manager's active window (_NET_ACTIVE_WINDOW on the root window).
uint32_t x_active_window_();
// Whether the window is iconic (minimised) by its ICCCM WM_STATE.
bool x_iconic_(uint32_t window);
// The window's size as the X server has it.
bool x_window_size_(uint32_t window, int32_t& width, int32_t& height);
// The place of the window's top-left corner on the screen as the X server has it.
bool x_window_place_(uint32_t window, int32_t& x, int32_t& y);
// The window resized from outside, as a window manager resizes a window it manages.
void x_resize_window_(uint32_t window, int32_t width, int32_t height);
// What a click on the window's taskbar button sends: an activation request from a pager.
void x_activate_from_taskbar_(uint32_t window);
// The process that made the window (_NET_WM_PID), 0 when unknown.
uint32_t x_pid_of_(uint32_t window);
