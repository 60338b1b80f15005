// The drawing-view tools as data: one row per tool with the words that choose it, the keys and
// menu items that show it in either interface, its cursor, its snapping rules, the rows of the
// tool panel it shows and the family of view handlers that run it. Adding a tool is its id and
// row here, its handler in its family, its keys in the ribbon and docking-toolbar rows (a key
// named after the tool sends its word) and its texts in both languages.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "mainwindow/interface/gui_fields.h"

// Which of the view's handlers run a tool.
enum class tool_family_ : uint8_t { view, select, transform, lines, vertex, arcs, place, modify, dims, measure };

// What a tool word leaves besides the tool: none for the tools chosen by commands of their own
// (SELECT, PRINTING.PAGEMOVE, BLOCK); view tools check their item on the tool panel.
enum class tool_group_ : uint8_t { none, modify, draw, dimension, view };

// The tool panel's rows a tool shows, in their fixed order (tools read them by position).
// clang-format off
enum class tool_rows_ : uint8_t {
  none, move, rotate, scale, array_rect, array_circ, points, line, polyline, curve, rectangle, polygon,
  arc, radius, ellipse, text, block, bgroup, dim_offset, dim_text, image, vslash, vround, hatch,
};
// clang-format on

// One value per row of the tool table, in the rows' order; none for no tool (an empty or
// unknown tool name). The view handlers switch on it instead of comparing tool names.
// clang-format off
enum class tool_id_ : uint8_t {
  none,
  select, zoom_move, zoom_zoom, zoom_area, zoom_in, zoom_out, printing_pagemove,
  move, rotate, mirror, scale, array, array_circ,
  eline, jline, vslash, vround, cutobj,
  point, points, line, curve, polyline, rectangle, polygon,
  arc_r, arc_2p, arc_3p, circle_r, circle_2p, circle_3p, ellipse, hatch,
  text, image, bgroup, block,
  dim_f, dim_h, dim_v, dim_b, dim_g, dim_e, dim_a, dim_c, dim_r, dim_d, mes_l, mes_a,
};
// clang-format on

struct tool_code_rec_ {
  const char* tool;  // ds_.tool_name_
  tool_id_ id;
  tool_family_ family;
  // The command words that choose it, blank-separated; the first is the one its interface keys send.
  const char* words = "";
  const char* ribbon_key = "";   // the ribbon button shown pressed ("" none)
  const char* classic_key = "";  // the docking-toolbar button a tool word presses ("" none)
  int16_t cursor = 0;
  tool_group_ group = tool_group_::none;
  // A tool word: the classic menu item it checks ("" none), and for a variant of a shared
  // button its ribbon caption, its icon and whether the classic button follows it as well.
  const char* menu_item = "";
  const char* caption_key = "";
  int32_t gui_fields_rec_::*icon = nullptr;
  bool classic_variant = false;
  // The classic tool-button sync: the button pressed and the menu item checked ("" none).
  const char* sync_button = "";
  const char* sync_item = "";
  // Whether the cursor snaps in the view and under the wheel, and keeps 45° steps once the
  // tool has its first point.
  bool snap = true, wheel_snap = true, an45 = false;
  tool_rows_ rows = tool_rows_::none;
};

std::span<const tool_code_rec_> tool_table_();
// The row of a command word, or of a tool name; null when there is none.
const tool_code_rec_* tool_of_word_(const std::string& word);
const tool_code_rec_* tool_record_(const std::string& tool);
// The id of a tool name (none when no row has it), and the tool name of an id.
tool_id_ tool_id_of_(const std::string& tool);
const char* tool_name_of_(tool_id_ id);
