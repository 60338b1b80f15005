// The drawing-view tool table and its look-ups by command word and by tool name.
#include "mainwindow/tools/tool_table.h"

#include <iterator>
#include <sstream>

namespace {
using f = tool_family_;
using gr = tool_group_;
using rw = tool_rows_;
using ti = tool_id_;
using g = gui_fields_rec_;

// Rows in the order the command words are tried.
// clang-format off
constexpr tool_code_rec_ tools[] = {
    {.tool = "SELECT", .id = ti::select, .family = f::select, .words = "select", .sync_button = "POINTER",
     .sync_item = "POINTER", .snap = false, .wheel_snap = false},
    {.tool = "ZOOM_MOVE", .id = ti::zoom_move, .family = f::view, .words = "mview", .ribbon_key = "ZOOM_MOVE",
     .classic_key = "ZOOM_MOVE", .cursor = 1, .group = gr::view, .sync_button = "ZOOM_MOVE", .sync_item = "ZOOM_MOVE"},
    {.tool = "ZOOM_ZOOM", .id = ti::zoom_zoom, .family = f::view, .words = "dzoom", .ribbon_key = "ZOOM_ZOOM",
     .classic_key = "ZOOM_ZOOM", .cursor = 2, .group = gr::view, .sync_button = "ZOOM_ZOOM", .sync_item = "ZOOM_ZOOM"},
    {.tool = "ZOOM_AREA", .id = ti::zoom_area, .family = f::view, .words = "azoom", .ribbon_key = "ZOOM_AREA",
     .classic_key = "ZOOM_AREA", .cursor = 3, .group = gr::view, .sync_button = "ZOOM_AREA", .sync_item = "ZOOM_AREA",
     .snap = false},
    {.tool = "ZOOM_IN", .id = ti::zoom_in, .family = f::view, .words = "zoomin", .ribbon_key = "ZOOM_IN",
     .classic_key = "ZOOM_IN", .cursor = 4, .group = gr::view, .sync_button = "ZOOM_IN", .sync_item = "ZOOM_IN"},
    {.tool = "ZOOM_OUT", .id = ti::zoom_out, .family = f::view, .words = "zoomout", .ribbon_key = "ZOOM_OUT",
     .classic_key = "ZOOM_OUT", .cursor = 5, .group = gr::view, .sync_button = "ZOOM_OUT", .sync_item = "ZOOM_OUT"},
    {.tool = "PRINTING.PAGEMOVE", .id = ti::printing_pagemove, .family = f::view, .words = "pamove",
     .sync_item = "PRINTAREA.MOVE", .snap = false},
    {.tool = "MOVE", .id = ti::move, .family = f::transform, .words = "move", .ribbon_key = "MOVE", .group = gr::modify,
     .sync_button = "MOVE", .sync_item = "MOVE", .an45 = true, .rows = rw::move},
    {.tool = "ROTATE", .id = ti::rotate, .family = f::transform, .words = "rotate", .ribbon_key = "ROTATE",
     .group = gr::modify, .sync_button = "ROTATE", .sync_item = "ROTATE", .an45 = true, .rows = rw::rotate},
    {.tool = "MIRROR", .id = ti::mirror, .family = f::transform, .words = "mirror", .ribbon_key = "MIRROR",
     .group = gr::modify, .sync_button = "MIRROR", .sync_item = "MIRROR", .an45 = true, .rows = rw::rotate},
    {.tool = "SCALE", .id = ti::scale, .family = f::transform, .words = "scale", .ribbon_key = "SCALE",
     .group = gr::modify, .sync_button = "SCALE", .sync_item = "SCALE", .an45 = true, .rows = rw::scale},
    {.tool = "ARRAY", .id = ti::array, .family = f::transform, .words = "arr array", .ribbon_key = "ARRAY",
     .group = gr::modify, .caption_key = "mdi.tool.draw.transform.array", .icon = &g::tool_icon_array_rect_,
     .sync_button = "ARRAY", .sync_item = "ARRAY", .rows = rw::array_rect},
    {.tool = "ARRAY.CIRC", .id = ti::array_circ, .family = f::transform, .words = "arrc arrayc", .ribbon_key = "ARRAY",
     .group = gr::modify, .caption_key = "mdi.tool.draw.transform.array", .icon = &g::tool_icon_array_circ_,
     .sync_button = "ARRAY", .sync_item = "ARRAY", .rows = rw::array_circ},
    {.tool = "ELINE", .id = ti::eline, .family = f::modify, .words = "eline", .ribbon_key = "ELINE",
     .classic_key = "ELINE", .group = gr::modify, .menu_item = "ELINE", .caption_key = "mdi.tool.draw.modline.eline",
     .icon = &g::tool_icon_eline_, .sync_button = "ELINE", .sync_item = "ELINE", .snap = false, .wheel_snap = false},
    {.tool = "JLINE", .id = ti::jline, .family = f::modify, .words = "jline", .ribbon_key = "ELINE",
     .group = gr::modify, .menu_item = "JLINE", .caption_key = "mdi.tool.draw.modline.jline",
     .icon = &g::tool_icon_jline_, .sync_button = "JLINE", .sync_item = "JLINE", .snap = false, .wheel_snap = false},
    {.tool = "VSLASH", .id = ti::vslash, .family = f::modify, .words = "vslash", .ribbon_key = "VSLASH",
     .group = gr::modify, .menu_item = "VSLASH", .caption_key = "mdi.tool.draw.modline.vslash",
     .icon = &g::tool_icon_vslash_, .sync_button = "VSLASH", .sync_item = "VSLASH", .snap = false, .wheel_snap = false,
     .rows = rw::vslash},
    {.tool = "VROUND", .id = ti::vround, .family = f::modify, .words = "vround", .ribbon_key = "VSLASH",
     .group = gr::modify, .menu_item = "VROUND", .caption_key = "mdi.tool.draw.modline.vround",
     .icon = &g::tool_icon_vround_, .sync_button = "VROUND", .sync_item = "VROUND", .snap = false, .wheel_snap = false,
     .rows = rw::vround},
    {.tool = "CUTOBJ", .id = ti::cutobj, .family = f::modify, .words = "cutobj", .ribbon_key = "CUTOBJ",
     .group = gr::modify, .menu_item = "CUTOBJ", .sync_button = "CUTOBJ", .sync_item = "CUTOBJ", .snap = false,
     .wheel_snap = false},
    {.tool = "POINT", .id = ti::point, .family = f::lines, .words = "point", .ribbon_key = "POINT",
     .classic_key = "POINT", .group = gr::draw, .menu_item = "POINT", .caption_key = "mdi.tool.draw.drawing.point.1",
     .icon = &g::tool_icon_point_, .classic_variant = true, .sync_button = "POINT", .sync_item = "POINT"},
    {.tool = "POINTS", .id = ti::points, .family = f::lines, .words = "points", .ribbon_key = "POINT",
     .classic_key = "POINT", .group = gr::draw, .menu_item = "POINTS", .caption_key = "mdi.tool.draw.drawing.point.2",
     .icon = &g::tool_icon_points_, .classic_variant = true, .sync_button = "POINT", .sync_item = "POINTS",
     .rows = rw::points},
    {.tool = "LINE", .id = ti::line, .family = f::lines, .words = "line", .ribbon_key = "LINE", .classic_key = "LINE",
     .group = gr::draw, .menu_item = "LINE", .sync_button = "LINE", .sync_item = "LINE", .an45 = true,
     .rows = rw::line},
    {.tool = "CURVE", .id = ti::curve, .family = f::vertex, .words = "curve", .ribbon_key = "CURVE",
     .classic_key = "CURVE", .group = gr::draw, .menu_item = "CURVE", .sync_button = "CURVE", .sync_item = "CURVE",
     .an45 = true, .rows = rw::curve},
    {.tool = "POLYLINE", .id = ti::polyline, .family = f::vertex, .words = "polyline", .ribbon_key = "POLYLINE",
     .classic_key = "POLYLINE", .group = gr::draw, .menu_item = "POLYLINE", .sync_button = "POLYLINE",
     .sync_item = "POLYLINE", .an45 = true, .rows = rw::polyline},
    {.tool = "RECTANGLE", .id = ti::rectangle, .family = f::lines, .words = "rectangle rect", .ribbon_key = "RECTANGLE",
     .classic_key = "RECTANGLE", .group = gr::draw, .menu_item = "RECTANGLE", .sync_button = "RECTANGLE",
     .sync_item = "RECTANGLE", .an45 = true, .rows = rw::rectangle},
    {.tool = "POLYGON", .id = ti::polygon, .family = f::vertex, .words = "polygon", .ribbon_key = "POLYGON",
     .classic_key = "POLYGON", .group = gr::draw, .menu_item = "POLYGON", .sync_button = "POLYGON",
     .sync_item = "POLYGON", .an45 = true, .rows = rw::polygon},
    {.tool = "ARC.R", .id = ti::arc_r, .family = f::arcs, .words = "arc", .ribbon_key = "ARC", .classic_key = "ARC",
     .group = gr::draw, .menu_item = "ARC.R", .caption_key = "mdi.tool.draw.drawing.arc.r",
     .icon = &g::tool_icon_arc_r_, .classic_variant = true, .sync_button = "ARC", .sync_item = "ARC.R",
     .rows = rw::arc},
    {.tool = "ARC.2P", .id = ti::arc_2p, .family = f::arcs, .words = "arc2p", .ribbon_key = "ARC", .classic_key = "ARC",
     .group = gr::draw, .menu_item = "ARC.2P", .caption_key = "mdi.tool.draw.drawing.arc.2p",
     .icon = &g::tool_icon_arc_2p_, .classic_variant = true, .sync_button = "ARC", .sync_item = "ARC.2P",
     .rows = rw::arc},
    {.tool = "ARC.3P", .id = ti::arc_3p, .family = f::arcs, .words = "arc3p", .ribbon_key = "ARC", .classic_key = "ARC",
     .group = gr::draw, .menu_item = "ARC.3P", .caption_key = "mdi.tool.draw.drawing.arc.3p",
     .icon = &g::tool_icon_arc_3p_, .classic_variant = true, .sync_button = "ARC", .sync_item = "ARC.3P",
     .rows = rw::radius},
    {.tool = "CIRCLE.R", .id = ti::circle_r, .family = f::arcs, .words = "circle", .ribbon_key = "CIRCLE",
     .classic_key = "CIRCLE", .group = gr::draw, .menu_item = "CIRCLE.R",
     .caption_key = "mdi.tool.draw.drawing.circle.r", .icon = &g::tool_icon_circle_r_, .classic_variant = true,
     .sync_button = "CIRCLE", .sync_item = "CIRCLE.R", .rows = rw::radius},
    {.tool = "CIRCLE.2P", .id = ti::circle_2p, .family = f::arcs, .words = "circle2p", .ribbon_key = "CIRCLE",
     .classic_key = "CIRCLE", .group = gr::draw, .menu_item = "CIRCLE.2P",
     .caption_key = "mdi.tool.draw.drawing.circle.2p", .icon = &g::tool_icon_circle_2p_, .classic_variant = true,
     .sync_button = "CIRCLE", .sync_item = "CIRCLE.2P", .rows = rw::radius},
    {.tool = "CIRCLE.3P", .id = ti::circle_3p, .family = f::arcs, .words = "circle3p", .ribbon_key = "CIRCLE",
     .classic_key = "CIRCLE", .group = gr::draw, .menu_item = "CIRCLE.3P",
     .caption_key = "mdi.tool.draw.drawing.circle.3p", .icon = &g::tool_icon_circle_3p_, .classic_variant = true,
     .sync_button = "CIRCLE", .sync_item = "CIRCLE.3P", .rows = rw::radius},
    {.tool = "ELLIPSE", .id = ti::ellipse, .family = f::arcs, .words = "ellipse", .ribbon_key = "ELLIPSE",
     .classic_key = "ELLIPSE", .group = gr::draw, .menu_item = "ELLIPSE", .sync_button = "ELLIPSE",
     .sync_item = "ELLIPSE", .rows = rw::ellipse},
    {.tool = "HATCH", .id = ti::hatch, .family = f::vertex, .words = "hatch", .ribbon_key = "HATCH",
     .classic_key = "HATCH", .group = gr::draw, .menu_item = "HATCH", .sync_button = "HATCH", .sync_item = "HATCH",
     .an45 = true, .rows = rw::hatch},
    {.tool = "TEXT", .id = ti::text, .family = f::place, .words = "text", .ribbon_key = "TEXT", .classic_key = "TEXT",
     .group = gr::draw, .menu_item = "TEXT", .sync_button = "TEXT", .sync_item = "TEXT", .rows = rw::text},
    // No classic button shows the block group or a block being placed.
    {.tool = "IMAGE", .id = ti::image, .family = f::place, .words = "image", .ribbon_key = "IMAGE",
     .classic_key = "IMAGE", .group = gr::draw, .menu_item = "IMAGE", .sync_button = "IMAGE", .sync_item = "IMAGE",
     .rows = rw::image},
    {.tool = "BGROUP", .id = ti::bgroup, .family = f::place, .words = "bgroup", .ribbon_key = "BGROUP",
     .classic_key = "BGROUP", .group = gr::draw, .menu_item = "BGROUP", .an45 = true, .rows = rw::bgroup},
    {.tool = "BLOCK", .id = ti::block, .family = f::place, .words = "block", .rows = rw::block},
    {.tool = "DIM.F", .id = ti::dim_f, .family = f::dims, .words = "dimf dim", .ribbon_key = "DIM.F",
     .classic_key = "DIM.F", .group = gr::dimension, .menu_item = "DIM.F", .sync_button = "DIM.F", .sync_item = "DIM.F",
     .an45 = true, .rows = rw::dim_offset},
    {.tool = "DIM.H", .id = ti::dim_h, .family = f::dims, .words = "dimh", .ribbon_key = "DIM.H",
     .classic_key = "DIM.H", .group = gr::dimension, .menu_item = "DIM.H", .sync_button = "DIM.H", .sync_item = "DIM.H",
     .an45 = true},
    {.tool = "DIM.V", .id = ti::dim_v, .family = f::dims, .words = "dimv", .ribbon_key = "DIM.V",
     .classic_key = "DIM.V", .group = gr::dimension, .menu_item = "DIM.V", .sync_button = "DIM.V", .sync_item = "DIM.V",
     .an45 = true},
    {.tool = "DIM.B", .id = ti::dim_b, .family = f::dims, .words = "dimb", .ribbon_key = "DIM.B",
     .classic_key = "DIM.B", .group = gr::dimension, .menu_item = "DIM.B", .sync_button = "DIM.B", .sync_item = "DIM.B",
     .an45 = true, .rows = rw::dim_offset},
    {.tool = "DIM.G", .id = ti::dim_g, .family = f::dims, .words = "dimg", .ribbon_key = "DIM.G",
     .classic_key = "DIM.G", .group = gr::dimension, .menu_item = "DIM.G", .sync_button = "DIM.G", .sync_item = "DIM.G",
     .an45 = true, .rows = rw::dim_offset},
    {.tool = "DIM.E", .id = ti::dim_e, .family = f::dims, .words = "dime", .ribbon_key = "DIM.E",
     .classic_key = "DIM.E", .group = gr::dimension, .menu_item = "DIM.E", .sync_button = "DIM.E", .sync_item = "DIM.E",
     .an45 = true, .rows = rw::dim_text},
    {.tool = "DIM.A", .id = ti::dim_a, .family = f::dims, .words = "dima", .ribbon_key = "DIM.A",
     .classic_key = "DIM.A", .group = gr::dimension, .menu_item = "DIM.A", .sync_button = "DIM.A", .sync_item = "DIM.A",
     .an45 = true},
    {.tool = "DIM.C", .id = ti::dim_c, .family = f::dims, .words = "dimc", .ribbon_key = "DIM.C",
     .classic_key = "DIM.C", .group = gr::dimension, .menu_item = "DIM.C", .sync_button = "DIM.C", .sync_item = "DIM.C",
     .an45 = true},
    {.tool = "DIM.R", .id = ti::dim_r, .family = f::dims, .words = "dimr", .ribbon_key = "DIM.R",
     .classic_key = "DIM.R", .group = gr::dimension, .menu_item = "DIM.R", .sync_button = "DIM.R", .sync_item = "DIM.R",
     .an45 = true},
    {.tool = "DIM.D", .id = ti::dim_d, .family = f::dims, .words = "dimd", .ribbon_key = "DIM.D",
     .classic_key = "DIM.D", .group = gr::dimension, .menu_item = "DIM.D", .sync_button = "DIM.D", .sync_item = "DIM.D",
     .an45 = true},
    {.tool = "MES.L", .id = ti::mes_l, .family = f::measure, .words = "mesl", .ribbon_key = "MES.L",
     .classic_key = "MES.L", .group = gr::dimension, .menu_item = "MES.L", .sync_button = "MES.L", .sync_item = "MES.L",
     .an45 = true},
    {.tool = "MES.A", .id = ti::mes_a, .family = f::measure, .words = "mesa", .ribbon_key = "MES.A",
     .classic_key = "MES.A", .group = gr::dimension, .menu_item = "MES.A", .sync_button = "MES.A", .sync_item = "MES.A",
     .an45 = true},
};
// clang-format on

// The rows stand in the ids' order, one row per id, so an id finds its row by position.
constexpr bool rows_follow_ids() {
  // Row i must carry id i + 1, because none takes the value 0 and has no row: SELECT at index 0 is
  // id 1, MOVE at index 7 is id 8 and MES.A at index 48 is id 49. The first row that differs ends
  // the test with false, so two swapped rows, or an id put between others without its row, are
  // caught.
  for (size_t i = 0; i < std::size(tools); ++i)
    if (tools[i].id != tool_id_(i + 1)) return false;
  // Reached when every row matched its position. The loop counts the rows and not the ids, so an
  // id added after mes_a without a row still arrives here; tool_name_of_ answers an empty string
  // for such an id, because its index lies past the table.
  return true;
}
// Tested by the compiler, so a mismatch stops the build instead of letting tool_name_of_ hand out
// the name of a neighbouring tool. The test needs the table to stay constexpr: a field filled with
// a value known only at run time would keep the rows from being compared here. A new tool's id and
// row go to the same place in both lists.
static_assert(rows_follow_ids(), "tool_id_ and the tool rows must list the same tools in the same order");
}  // namespace

// A view of the array itself, not a copy. The array is constant and has static storage, so the
// span and the addresses of its rows may be kept for the whole run. The rows come in id order:
// index k holds the tool whose id is k + 1, and none has no entry.
std::span<const tool_code_rec_> tool_table_() { return tools; }

// Tries the rows from the top and the words of each row from left to right; the first hit wins, so
// a word must stand in one row only. Aliases share a row: "rect" and "rectangle" both give
// RECTANGLE, "dim" and "dimf" both give DIM.F. The comparison is exact and minds case, and the
// argument must be the bare word: "RECT" or "rect 5" finds nothing.
const tool_code_rec_* tool_of_word_(const std::string& word) {
  // The loop variable has to be a reference into the table: its address is returned, and the
  // address of a copy would dangle as soon as the loop moved on.
  for (const tool_code_rec_& t : tools) {
    // The stream cuts the field into whole words. A substring search would not do: "line" also
    // lies inside "eline", and ELINE stands above LINE in the table, so the word "line" would
    // choose the wrong tool. The field must not be null; a row that leaves it out keeps the
    // default empty string and matches no word.
    std::istringstream words(t.words);
    // Refilled by each extraction, which skips blanks and never yields an empty word, so an empty
    // command word passes through all the rows without a match.
    std::string w;
    while (words >> w)
      if (w == word) return &t;
  }
  // Any text not listed in a words field ends here, including tool names in capitals such as
  // "SCALE", which tool_record_ looks up instead. The caller has to test for null before it reads
  // the row.
  return nullptr;
}

// Looks for the full tool name, not for a command word or a button key. "ARC.2P" gives its row,
// while "ARC", the key of the button that three arc tools share, gives null. "ARRAY" is both a key
// and a name, and gives the rectangular array, never ARRAY.CIRC. Names are unique in the table and
// are compared with case and blanks, so " LINE" is not found.
const tool_code_rec_* tool_record_(const std::string& tool) {
  // A linear walk over the names, again by reference because the row's address is returned. The
  // std::string on the left makes == compare characters and not pointers, so the row's tool field
  // must never be null.
  for (const tool_code_rec_& t : tools)
    if (tool == t.tool) return &t;
  // An empty or unknown name is an expected case, and each caller picks its own fallback:
  // ribbon_wheel_ then snaps without 45° steps, and ref_adraw_ shows the group without rows.
  return nullptr;
}

// Turns a name into a value that a switch can test, with the exact matching of tool_record_:
// "SCALE" gives scale, whose value is 11, and "" gives none. tool_name_of_ is the way back, so a
// name from the table survives the round trip, while an unknown name comes back as "".
tool_id_ tool_id_of_(const std::string& tool) {
  // The id is read from the row found and not worked out from its position, so this direction does
  // not lean on the order that rows_follow_ids demands; tool_name_of_ does.
  const tool_code_rec_* t = tool_record_(tool);
  // none has the value 0, below the id of every row, so a missing tool cannot be mistaken for a
  // real one.
  return t ? t->id : tool_id_::none;
}

// Finds the name by position, without a search: scale is 11, so it reads tools[10] and gives
// "SCALE". The result is a string literal, never null, valid for the whole run and not to be
// freed.
const char* tool_name_of_(tool_id_ id) {
  // Ids start at 1 and the array at 0, so i is one more than the row's index.
  const size_t i = size_t(id);
  // Both bounds are needed. For none, i is 0 and i - 1 would wrap round to the largest size_t, far
  // outside the array; a value above the last row's id would read past the end. Either case gives
  // "", which tool_id_of_ turns back into none.
  return i >= 1 && i <= std::size(tools) ? tools[i - 1].tool : "";
}
