// The command words each interface key sends, the keys the main window acts on itself, and attribute items.
#include "mainwindow/interface/command_words.h"

#include <deque>
#include <iterator>
#include <string>
#include <vector>

#include "mainwindow/interface/dock_rows.h"
#include "mainwindow/interface/ribbon_rows.h"
#include "mainwindow/tools/tool_table.h"
#include "shell/colors.h"

namespace {
// Translates interface keys into what the main window has to do. Keys that send a command word are
// answered by command_word_ from a list made on first use: the hand-written rows, followed by rows
// derived from ribbon and dock keys that name a tool. Keys the main window handles itself are
// answered by own_action_ from a second table, which also matches whole series of keys by prefix.
// attribute_item_value_ reads the colour, line style or line width out of a classic item's key.
// The two tables do not consult each other, so a caller that uses both decides which answer
// counts.
constexpr auto main_menu = command_event_::main_menu;
constexpr auto quick_button = command_event_::quick_button;
constexpr auto ribbon_button = command_event_::ribbon_button;
constexpr auto ribbon_item = command_event_::ribbon_item;
constexpr auto ribbon_corner = command_event_::ribbon_corner;
constexpr auto dock_button = command_event_::dock_button;
constexpr auto dock_item = command_event_::dock_item;
// These two shorten the table of own actions; exact matching is the default of the record and
// needs no alias there.
constexpr auto numbered = key_match_::numbered;
constexpr auto family = key_match_::family;

// The keys of commands, and the tool keys that are no tool's name. A key named after a tool sends
// the tool's word without a row here (see tool_key_rows below).
const command_word_rec_ listed[] = {
    {main_menu, "MMENU.PRINT", 0, "printp"},
    {main_menu, "MMENU.SETPRNT", 0, "printerset"},
    {main_menu, "MMENU.PROPERTIES", 0, "drawprop"},
    {quick_button, "SAVE", 0, "save"},
    {quick_button, "UNDO", 0, "undo"},
    {quick_button, "REDO", 0, "redo"},
    {quick_button, "OPEN", 0, "open"},
    {quick_button, "ABOUT", 0, "about"},
    // Ribbon groups by position.
    {ribbon_button, "FILE", 1, "new"},
    {ribbon_button, "FILE", 2, "open"},
    {ribbon_button, "FILE", 3, "save"},
    {ribbon_button, "UNDO", 1, "undo"},
    {ribbon_button, "UNDO", 2, "redo"},
    {ribbon_button, "PAGES_EDIT", 1, "pageadd"},
    {ribbon_button, "PAGES_EDIT", 2, "pagedel"},
    {ribbon_button, "PAGES_EDIT_EX", 1, "pageadd"},
    {ribbon_button, "PAGES_EDIT_EX", 2, "pagedel"},
    {ribbon_button, "PAGES_PROP", 1, "pages"},
    {ribbon_button, "PAGES_PROP_EX", 1, "pages"},
    {ribbon_button, "LAYERS_EDIT", 1, "layeradd"},
    {ribbon_button, "LAYERS_EDIT", 2, "layerdel"},
    {ribbon_button, "LAYERS_PROP", 1, "layers"},
    {ribbon_button, "DIMSTYLES_PROP", 1, "dimstyles"},
    // Ribbon buttons by second key.
    {ribbon_button, "ARRAY.RECT", 0, "arr"},  // the rectangular array's variant, keyed apart from ARRAY
    {ribbon_button, "SELECT_STD", 0, "select"},
    {ribbon_button, "SELECT_TRN", 0, "select"},
    {ribbon_button, "SELECT_DIM", 0, "select"},
    {ribbon_button, "SELECT_VIEW", 0, "select"},
    {ribbon_button, "SELECT_ARR", 0, "select"},
    {ribbon_button, "EDIT1_SHOW", 0, "edit"},
    {ribbon_button, "EDIT2_SHOW", 0, "edit"},
    {ribbon_button, "EDIT3_SHOW", 0, "edit"},
    {ribbon_button, "EDIT4_SHOW", 0, "edit"},
    {ribbon_button, "EDIT5_SHOW", 0, "edit"},
    {ribbon_button, "CUT", 0, "cut"},
    {ribbon_button, "COPY", 0, "copy"},
    {ribbon_button, "PASTE", 0, "paste"},
    {ribbon_button, "PRINTING.SETTING", 0, "printerset"},
    {ribbon_button, "PRINTING.PRINT.ALL", 0, "print"},
    {ribbon_button, "DELETE", 0, "delete"},
    {ribbon_button, "BLOCK_ADD", 0, "block.add"},
    {ribbon_button, "BLOCK_CONV", 0, "block.conv"},
    {ribbon_button, "BLOCK_BREAK", 0, "block.break"},
    {ribbon_button, "BLOCK_SHOW", 0, "blocks"},
    {ribbon_button, "ZOOM_ALL", 0, "zoomall"},
    {ribbon_button, "LAYERS_SET", 0, "move2actlayer"},
    {ribbon_button, "ARR_FRONT", 0, "a2front"},
    {ribbon_button, "ARR_BACK", 0, "a2back"},
    {ribbon_button, "ARR_LEFT", 0, "a2left"},
    {ribbon_button, "ARR_CENTER", 0, "a2center"},
    {ribbon_button, "ARR_RIGHT", 0, "a2right"},
    {ribbon_button, "ARR_TOP", 0, "a2top"},
    {ribbon_button, "ARR_MIDDLE", 0, "a2middle"},
    {ribbon_button, "ARR_BOTTOM", 0, "a2bottom"},
    {ribbon_button, "ARR_SIZEH_2MAX", 0, "a2maxh"},
    {ribbon_button, "ARR_SIZEV_2MAX", 0, "a2maxv"},
    {ribbon_button, "ARR_SIZEB_2MAX", 0, "a2max"},
    {ribbon_button, "ARR_SIZEH_2MIN", 0, "a2minh"},
    {ribbon_button, "ARR_SIZEV_2MIN", 0, "a2minv"},
    {ribbon_button, "ARR_SIZEB_2MIN", 0, "a2min"},
    {ribbon_button, "ARR_DIST_H_EQ", 0, "a2d1h"},
    {ribbon_button, "ARR_DIST_H_EQC", 0, "a2d2h"},
    {ribbon_button, "ARR_DIST_H_DEL", 0, "a2d0h"},
    {ribbon_button, "ARR_DIST_V_EQ", 0, "a2d1v"},
    {ribbon_button, "ARR_DIST_V_EQC", 0, "a2d2v"},
    {ribbon_button, "ARR_DIST_V_DEL", 0, "a2d0v"},
    // Ribbon drop-down items.
    {ribbon_item, "PASTESPECIAL.STD", 0, "paste"},
    {ribbon_item, "PASTESPECIAL.ORG", 0, "pasteorg"},
    {ribbon_item, "PRINTING.PAGESIZE.GETONE", 0, "getps1"},
    {ribbon_item, "PRINTING.PAGESIZE.GETALL", 0, "getpsall"},
    {ribbon_item, "PRINTING.PAGEORIENT.V", 0, "pagev"},
    {ribbon_item, "PRINTING.PAGEORIENT.H", 0, "pageh"},
    {ribbon_item, "ARRAY.RECT", 0, "arr"},
    {ribbon_corner, "SELECT_STD", 0, "selectex"},
    {ribbon_corner, "SELECT_TRN", 0, "selectex"},
    {ribbon_corner, "SELECT_DIM", 0, "selectex"},
    {ribbon_corner, "SELECT_VIEW", 0, "selectex"},
    {ribbon_corner, "SELECT_ARR", 0, "selectex"},
    {ribbon_item, "SELECT_STD.POINTER", 0, "select"},
    {ribbon_item, "SELECT_STD.ALL", 0, "selectall"},
    {ribbon_item, "SELECT_STD.INV", 0, "selectinv"},
    {ribbon_item, "SELECT_STD.DEL", 0, "selectnone"},
    {ribbon_item, "SELECT_TRN.POINTER", 0, "select"},
    {ribbon_item, "SELECT_TRN.ALL", 0, "selectall"},
    {ribbon_item, "SELECT_TRN.INV", 0, "selectinv"},
    {ribbon_item, "SELECT_TRN.DEL", 0, "selectnone"},
    {ribbon_item, "SELECT_DIM.POINTER", 0, "select"},
    {ribbon_item, "SELECT_DIM.ALL", 0, "selectall"},
    {ribbon_item, "SELECT_DIM.INV", 0, "selectinv"},
    {ribbon_item, "SELECT_DIM.DEL", 0, "selectnone"},
    {ribbon_item, "SELECT_VIEW.POINTER", 0, "select"},
    {ribbon_item, "SELECT_VIEW.ALL", 0, "selectall"},
    {ribbon_item, "SELECT_VIEW.INV", 0, "selectinv"},
    {ribbon_item, "SELECT_VIEW.DEL", 0, "selectnone"},
    {ribbon_item, "SELECT_ARR.POINTER", 0, "select"},
    {ribbon_item, "SELECT_ARR.ALL", 0, "selectall"},
    {ribbon_item, "SELECT_ARR.INV", 0, "selectinv"},
    {ribbon_item, "SELECT_ARR.DEL", 0, "selectnone"},
    // Classic menu items and the drop-down items of the split buttons.
    {dock_item, "NEW", 0, "new"},
    {dock_item, "OPEN", 0, "open"},
    {dock_item, "SAVE", 0, "save"},
    {dock_item, "SAVEAS", 0, "saveas"},
    {dock_item, "PRINT", 0, "print"},
    {dock_item, "PRINTP", 0, "printp"},
    {dock_item, "PRINTER", 0, "printerset"},
    {dock_item, "ZOOM_ALL", 0, "zoomall"},
    {dock_item, "PROPERTIES", 0, "drawprop"},
    {dock_item, "REFRESH", 0, "refresh"},
    {dock_item, "QUIT", 0, "quit"},
    {dock_item, "CHPROP", 0, "edit"},
    {dock_item, "UNDO", 0, "undo"},
    {dock_item, "REDO", 0, "redo"},
    {dock_item, "SELECTALL", 0, "selectall"},
    {dock_item, "SELECTINV", 0, "selectinv"},
    {dock_item, "SELECTNONE", 0, "selectnone"},
    {dock_item, "POINTER", 0, "select"},
    {dock_item, "SELECTEX", 0, "selectex"},
    {dock_item, "CUT", 0, "cut"},
    {dock_item, "COPY", 0, "copy"},
    {dock_item, "PASTE", 0, "paste"},
    {dock_item, "PASTE.ORG", 0, "pasteorg"},
    {dock_item, "ARRAY.1", 0, "arr"},
    {dock_item, "ARRAY.2", 0, "arrc"},
    {dock_item, "DELETE", 0, "delete"},
    {dock_item, "ARR.LEFT", 0, "a2left"},
    {dock_item, "ARR.MAX.W", 0, "a2maxh"},
    {dock_item, "ARR.CENTER", 0, "a2center"},
    {dock_item, "ARR.MAX.H", 0, "a2maxv"},
    {dock_item, "ARR.RIGHT", 0, "a2right"},
    {dock_item, "ARR.MAX.WH", 0, "a2max"},
    {dock_item, "ARR.TOP", 0, "a2top"},
    {dock_item, "ARR.MIN.W", 0, "a2minh"},
    {dock_item, "ARR.MIDDLE", 0, "a2middle"},
    {dock_item, "ARR.MIN.H", 0, "a2minv"},
    {dock_item, "ORDER.FRONT", 0, "a2front"},
    {dock_item, "ARR.BOTTOM", 0, "a2bottom"},
    {dock_item, "ARR.MIN.WH", 0, "a2min"},
    {dock_item, "ORDER.BACK", 0, "a2back"},
    {dock_item, "PAGES", 0, "pages"},
    {dock_item, "TOOLS.GRID", 0, "grid"},
    {dock_item, "PAGES.ADD", 0, "pageadd"},
    {dock_item, "TOOLS.SNAP", 0, "snapgrid"},
    {dock_item, "PAGES.DEL", 0, "pagedel"},
    {dock_item, "TOOLS.POINTS", 0, "snappoints"},
    {dock_item, "LAYERS", 0, "layers"},
    {dock_item, "TOOLS.TRACK", 0, "snaptrack"},
    {dock_item, "LAYER.ADD", 0, "layeradd"},
    {dock_item, "TOOLS.ORTHO", 0, "ortho"},
    {dock_item, "LAYER.DEL", 0, "layerdel"},
    {dock_item, "TOOLS.BLOCKS", 0, "blocks"},
    {dock_item, "DIMSTYLES", 0, "dimstyles"},
    {dock_item, "TOOLS.BLOCKS.ADD", 0, "block.add"},
    {dock_item, "PRINTAREA.MOVE", 0, "pamove"},
    {dock_item, "TOOLS.BLOCKS.CONV", 0, "block.conv"},
    {dock_item, "PRINTAREA.SIZE.ASP1", 0, "getps1"},
    {dock_item, "TOOLS.BLOCKS.EXPL", 0, "block.break"},
    {dock_item, "PRINTAREA.SIZE.ASP2", 0, "getpsall"},
    {dock_item, "TOOLS.MES.L", 0, "mesl"},
    {dock_item, "PRINTAREA.ORNT.V", 0, "pagev"},
    {dock_item, "TOOLS.MES.A", 0, "mesa"},
    {dock_item, "PRINTAREA.ORNT.H", 0, "pageh"},
    {dock_item, "TOOLS.XLIB", 0, "xlib"},
    {dock_item, "HELP.PDF", 0, "help"},
    {dock_item, "TOOLS.OPTIONS", 0, "options"},
    {dock_item, "HELP.ABOUT", 0, "about"},
    // Classic buttons, by the second key a release reports.
    {dock_button, "NEW", 0, "new"},
    {dock_button, "OPEN", 0, "open"},
    {dock_button, "SAVE", 0, "save"},
    {dock_button, "PRINT", 0, "print"},
    {dock_button, "UNDO", 0, "undo"},
    {dock_button, "REDO", 0, "redo"},
    {dock_button, "CUT", 0, "cut"},
    {dock_button, "COPY", 0, "copy"},
    {dock_button, "PASTE", 0, "paste"},
    {dock_button, "ZOOM_ALL", 0, "zoomall"},
    {dock_button, "DIMSTYLES", 0, "dimstyles"},
    {dock_button, "TOOLS.GRID", 0, "grid"},
    {dock_button, "TOOLS.SNAP", 0, "snapgrid"},
    {dock_button, "TOOLS.POINTS", 0, "snappoints"},
    {dock_button, "TOOLS.TRACK", 0, "snaptrack"},
    {dock_button, "TOOLS.ORTHO", 0, "ortho"},
    {dock_button, "TOOLS.BLOCKS", 0, "blocks"},
    {dock_button, "TOOLS.BLOCKS.ADD", 0, "block.add"},
    {dock_button, "TOOLS.BLOCKS.CONV", 0, "block.conv"},
    {dock_button, "TOOLS.BLOCKS.EXPL", 0, "block.break"},
    {dock_button, "POINTER", 0, "select"},
    {dock_button, "DELETE", 0, "delete"},
    {dock_button, "ARR.LEFT", 0, "a2left"},
    {dock_button, "ARR.CENTER", 0, "a2center"},
    {dock_button, "ARR.RIGHT", 0, "a2right"},
    {dock_button, "ARR.TOP", 0, "a2top"},
    {dock_button, "ARR.MIDDLE", 0, "a2middle"},
    {dock_button, "ARR.BOTTOM", 0, "a2bottom"},
    {dock_button, "ARR.MAX.W", 0, "a2maxh"},
    {dock_button, "ARR.MAX.H", 0, "a2maxv"},
    {dock_button, "ARR.MAX.WH", 0, "a2max"},
    {dock_button, "ARR.MIN.W", 0, "a2minh"},
    {dock_button, "ARR.MIN.H", 0, "a2minv"},
    {dock_button, "ARR.MIN.WH", 0, "a2min"},
    {dock_button, "PAGES", 0, "pages"},
    {dock_button, "LAYERS", 0, "layers"},
    {dock_button, "LAYER.M2AL", 0, "move2actlayer"},
    {dock_button, "LAYER.ADD", 0, "layeradd"},
    {dock_button, "LAYER.DEL", 0, "layerdel"},
    // The special paste of the menu pastes as the standard paste does.
    {dock_item, "PASTE.SPC", 0, "pastestd"},
    // Second keys of the split buttons' variants.
    {dock_button, "ARRAY.1", 0, "arr"},
    {dock_button, "ARRAY.2", 0, "arrc"},
    {dock_button, "ORDER.FRONT", 0, "a2front"},
    {dock_button, "ORDER.BACK", 0, "a2back"},
};

// The search takes the first row that matches, so order matters once prefixes overlap: "PAGE_"
// stands before "PAGE_EX_" and leaves the latter's keys alone only because it accepts nothing but
// digits after it. As a family row it would take them all. A key may also stand in the word list,
// as the classic "REFRESH" item does.
const own_action_rec_ own[] = {
    {main_menu, "MMENU.NEW", "new drawing"},
    {main_menu, "MMENU.OPEN", "open a drawing"},
    {main_menu, "MMENU.SAVE", "save the drawing"},
    {main_menu, "MMENU.SAVEAS", "save under a new name"},
    {ribbon_item, "FILE.SAVEAS", "save under a new name"},
    {ribbon_button, "PAGES_NAV", "first, previous, next or last page"},
    {ribbon_button, "PAGES_NAV_EX", "first, previous, next or last page"},
    {ribbon_button, "LAYERS_NAV", "first, previous, next or last layer"},
    {ribbon_button, "DIMSTYLES_NAV", "first, previous, next or last dimension style"},
    {ribbon_button, "DIMSTYLES_EDIT", "add a dimension style, or the style-deletion entry"},
    {ribbon_button, "PVIEWG", "switch own colours, styles and widths"},
    {ribbon_button, "PVCBG", "white, black or grey background"},
    {ribbon_item, "ROTATE.L90", "rotate the selection by 90 degrees"},
    {ribbon_item, "ROTATE.R90", "rotate the selection by -90 degrees"},
    {ribbon_item, "ROTATE.180", "rotate the selection by 180 degrees"},
    {ribbon_item, "MIRROR.H", "mirror the selection horizontally"},
    {ribbon_item, "MIRROR.V", "mirror the selection vertically"},
    {ribbon_item, "BGCOL.01", "grey background 200"},
    {ribbon_item, "BGCOL.02", "grey background 150"},
    {ribbon_item, "BGCOL.03", "grey background 100"},
    {ribbon_item, "PAGE_", "make the page active (list item)", numbered},
    {ribbon_item, "PAGE_EX_", "make the page active (list item)", numbered},
    {ribbon_item, "LAYER_", "layer visibility, editability or active layer (list item)", numbered},
    {ribbon_item, "DSTYLE_", "make the dimension style active (list item)", numbered},
    {ribbon_corner, "PAGES", "the pages dialog"},
    {ribbon_corner, "PAGES_EX", "the pages dialog"},
    {ribbon_corner, "LAYERS", "the layers dialog"},
    {ribbon_corner, "DIMSTYLES", "the dimension-style dialog"},
    // Classic items the command entry has no word for.
    {dock_item, "REFRESH", "repaint the view"},
    {dock_item, "STATUSBAR", "show or hide the status bar, with its check mark"},
    {dock_item, "DIMSTYLE.ADD", "add a dimension style, as the ribbon's style group does"},
    {dock_item, "DIMSTYLE.DEL", "delete the active dimension style, as the dimension-style dialog does"},
    {dock_item, "COLOR1.", "draw colour", family},
    {dock_item, "COLOR2.", "fill colour", family},
    {dock_item, "LSTYLE.", "line style", family},
    {dock_item, "LWIDTH.", "line width", family},
    {dock_item, "TOOLBAR.", "show or hide the toolbar", numbered},
    {dock_item, "PAGE.", "make the page active", numbered},
    {dock_item, "LAYER.", "layer visibility, editability or active layer", numbered},
    {dock_button, "CMD", "Enter sends the command box's text to the command entry"},
};

// An ending is compared whole and includes its leading dot, because the colour branch of
// attribute_item_value_ cuts the key just before that dot.
struct colour_name_ {
  const char* ending;
  int32_t value;
};
// The "none" colour, -2, is missing here on purpose: it is accepted for the fill colour alone, in
// a test of its own before this table is searched.
const colour_name_ colour_codes_command_words[] = {{".BYLAYER", -4}, {".BYBLOCK", -3}, {".AUTO", -1}};

// Reads the part of a style or width key after the dot. On false the caller's value is left as it
// was. With the limits 1 to 5, "3" gives 3, while "0", "6" and "12" are refused.
bool code_after_(std::string_view rest, int32_t low, int32_t high, int32_t& value) {
  // The two inherited codes are negative and so outside any range the callers pass; they are
  // accepted before the limits are checked.
  if (rest == "BYLAYER") return value = -4, true;
  if (rest == "BYBLOCK") return value = -3, true;
  // The length is tested first, so an empty rest is refused before its first character is read.
  // Codes have a single digit; a wider range would need a real number parser here.
  if (rest.size() != 1 || rest[0] < '0' || rest[0] > '9') return false;
  const int32_t v = rest[0] - '0';
  if (v < low || v > high) return false;
  value = v;
  return true;
}

// The first of a tool's words.
std::string first_word(const tool_code_rec_& t) {
  // Words are separated by spaces: "a b c" gives "a". Without a space find returns npos and substr
  // takes the whole text, so a tool with one word works too.
  const std::string_view all = t.words;
  return std::string(all.substr(0, all.find(' ')));
}

// The keys of the interface rows that name a tool send its first word: a button's reported key,
// a variant's key or a picked item's key as a press (a shared button reports the variant last
// chosen), an item's key as a pick too. Classic items that open a sub-menu send nothing.
std::vector<command_word_rec_> tool_key_rows() {
  // The hand-written rows go in first. The duplicate check below then finds them, and a derived
  // row can never replace the word chosen by hand for the same event and key.
  std::vector<command_word_rec_> v(std::begin(listed), std::end(listed));
  // A deque does not move its elements when it grows at the end, so the c_str() pointers in the
  // rows stay valid. A vector would relocate short strings together with their text. It is static
  // because the rows outlive this function.
  static std::deque<std::string> tool_words;  // keeps the words' text where the rows point
  auto add = [&](command_event_ event, const char* key) {
    // An empty key is not looked up, and a key that names no tool adds no row. The key itself must
    // not be null, as its first character is read.
    const tool_code_rec_* t = *key ? tool_record_(key) : nullptr;
    if (!t) return;
    // Position is left out of the comparison, so a hand-written group row blocks a derived row of
    // the same event and key at whatever position it has. The check also drops repeats, since the
    // same key can turn up in several interface rows.
    for (const command_word_rec_& w : v)
      if (w.event == event && std::string_view(w.key) == key) return;
    tool_words.push_back(first_word(*t));
    // The row keeps the key pointer and not a copy, so the text of the interface rows has to live
    // as long as this list. Derived rows use position 0, the one command_word_ assumes by default.
    v.push_back({event, key, 0, tool_words.back().c_str()});
  };
  for (const ribbon_row_& r : ribbon_rows_()) {
    // A button reports its second key when it has one, so that is the key to register; the first
    // key serves only when the second is empty.
    if (r.kind == ribbon_row_kind_::button) add(ribbon_button, *r.key2 ? r.key2 : r.key);
    if (r.kind == ribbon_row_kind_::variant || r.kind == ribbon_row_kind_::item) add(ribbon_button, r.key);
    if (r.kind == ribbon_row_kind_::item) add(ribbon_item, r.key);
  }
  const auto rows = dock_rows_();
  for (size_t i = 0; i < rows.size(); ++i) {
    const dock_row_& r = rows[i];
    if (r.kind == dock_row_kind_::button) add(dock_button, *r.key2 ? r.key2 : r.key);
    // Variant rows of the classic interface end here and get no word of their own, unlike ribbon
    // variants. Their second keys are covered by the hand-written rows or by an item row with the
    // same key.
    if (r.kind != dock_row_kind_::item && r.kind != dock_row_kind_::subitem) continue;
    // Variant rows may stand between an item and its first sub-item, so they are stepped over to
    // see what really follows.
    size_t next = i + 1;
    while (next < rows.size() && rows[next].kind == dock_row_kind_::variant) ++next;
    // With an item at index 4, variants at 5 and 6 and a sub-item at 7, next stops at 7 and the
    // item is skipped as the opener of a sub-menu. An item at the end of the table has next equal
    // to the size and counts as a plain item. Sub-items are not tested and go on to be registered.
    if (r.kind == dock_row_kind_::item && next < rows.size() && rows[next].kind == dock_row_kind_::subitem) continue;
    add(dock_button, r.key);
    add(dock_item, r.key);
  }
  return v;
}

const std::vector<command_word_rec_>& all_words() {
  // Built once, at the first lookup and not at program start, so it does not depend on the order
  // in which other files set up their tables. Calling tool_key_rows again elsewhere would append
  // every derived word to its static store a second time.
  static const std::vector<command_word_rec_> v = tool_key_rows();
  return v;
}

}  // namespace

// Both spans look into storage that lasts until the program ends, so callers may keep them.
std::span<const command_word_rec_> command_words_() { return all_words(); }
std::span<const own_action_rec_> own_actions_() { return own; }

// A ribbon group needs its position: "FILE" as a ribbon button gives "open" at 2 and "save" at 3,
// and nothing at 4. "MMENU.NEW" gives an empty word, because the main window acts on it itself.
std::string command_word_(command_event_ event, std::string_view key, int16_t position) {
  // Event, key and position must all agree, since the same key can mean different things:
  // "ARRAY.RECT" has one row as a ribbon button and another as a ribbon item. The first match
  // wins, which again favours the hand-written rows.
  for (const command_word_rec_& w : all_words())
    if (w.event == event && key == w.key && position == w.position) return w.word;
  return {};
}

// Returns a pointer into the static table, so there is nothing to free. For the ribbon item
// "PAGE_EX_3" the row "PAGE_" fails on the rest "EX_3", and the search goes on to "PAGE_EX_",
// whose rest "3" is a number.
const own_action_rec_* own_action_(command_event_ event, std::string_view key) {
  for (const own_action_rec_& a : own) {
    if (a.event != event) continue;
    const std::string_view k = a.key;
    // Equality is tested before the match kind, so the bare prefix of a numbered or family row,
    // such as "PAGE_" with no number, finds its row as well.
    if (key == k) return &a;
    // From here on the key has to be longer than the prefix, so at least one character is left for
    // the two tests below.
    if (a.match == key_match_::exact || key.size() <= k.size() || key.substr(0, k.size()) != k) continue;
    if (a.match == key_match_::family) return &a;
    // No character other than a digit after the prefix means a number. "LAYER.12" passes, while
    // "LAYER.ADD" does not and is left to the word list, which has it as "layeradd". The number's
    // size is not checked against the pages or layers that exist.
    if (key.find_first_not_of("0123456789", k.size()) == std::string_view::npos) return &a;
  }
  return nullptr;
}

bool attribute_item_value_(std::string_view key, attribute_kind_& kind, int32_t& value) {
  // Reset first, so that each false return leaves kind at none. The value is written only on
  // success, and a caller must not read it after false.
  kind = attribute_kind_::none;
  // substr shortens its count to what the key has, so a key shorter than the prefix simply
  // compares unequal. Once it matches, reading key[5] below is within bounds.
  auto starts = [&](std::string_view p) { return key.substr(0, p.size()) == p; };
  if (starts("COLOR1.") || starts("COLOR2.")) {
    const bool fill = key[5] == '2';
    // Cuts at 6, not 7, so the dot stays in front: "COLOR1.BYLAYER" leaves ".BYLAYER", the form
    // the endings table uses.
    const std::string_view rest = key.substr(6);
    if (fill && rest == ".EMPTY") return kind = attribute_kind_::fill_colour, value = -2, true;
    const auto found = [&](int32_t v) {
      kind = fill ? attribute_kind_::fill_colour : attribute_kind_::draw_colour;
      value = v;
      return true;
    };
    // The codes are tried before the named colours, so a colour word equal to one of them would
    // never be reached.
    for (const colour_name_& c : colour_codes_command_words)
      if (rest == c.ending) return found(c.value);
    // The length test keeps a bare "COLOR1." from matching anything. The dot is then dropped,
    // because the colour table holds plain words.
    for (const named_color_rec_& c : named_colors_)
      if (rest.size() > 1 && rest[0] == '.' && rest.substr(1) == c.word) return found(c.color);
    return false;
  }
  if (starts("LSTYLE.")) {
    // This time the cut is after the dot, as code_after_ expects. Styles run from 0 to 4:
    // "LSTYLE.0" is a valid style, "LSTYLE.5" is refused, and "LSTYLE.BYBLOCK" gives -3.
    if (!code_after_(key.substr(7), 0, 4, value)) return false;
    return kind = attribute_kind_::line_style, true;
  }
  if (starts("LWIDTH.")) {
    // Widths start at 1, so "LWIDTH.0" is refused although 0 is a valid line style. The kind is
    // set only after the code has been accepted.
    if (!code_after_(key.substr(7), 1, 5, value)) return false;
    return kind = attribute_kind_::line_width, true;
  }
  return false;
}
