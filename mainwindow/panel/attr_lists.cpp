// The tool panel's four attribute lists as tables, and the lookup of a picked item.
#include "mainwindow/panel/attr_lists.h"

#include <array>
#include <deque>
#include <vector>

#include "shell/colors.h"

namespace {

// The draw or fill colour list under its key prefix: the fill list opens with "none" and a
// separator; the named colours sit between the special codes and the item that opens the dialog.
std::vector<attr_item_rec_> colour_items_(const char* prefix, bool fill) {
  static std::deque<std::string> keys;  // the items point at these for the program's life
  auto key = [&](const char* word) { return keys.emplace_back(std::string(prefix) + "." + word).c_str(); };
  std::vector<attr_item_rec_> items;
  if (fill) {
    items.push_back({key("EMPTY"), "color.none", "zaz.attr.05.0.ico", -1, -2});
    items.push_back({"-", "-", nullptr, -1, attr_no_code_});
  }
  items.push_back({key("BYLAYER"), "color.bylayer", "zaz.attr.01.0.ico", -1, -4});
  items.push_back({key("BYBLOCK"), "color.byblock", "zaz.attr.02.0.ico", -1, -3});
  items.push_back({key("AUTO"), "color.auto", "zaz.attr.03.0.ico", -1, -1});
  for (const named_color_rec_& c : named_colors_) items.push_back({key(c.word), c.text, nullptr, c.color, c.color});
  items.push_back({key("RGB"), "color.rgb", "zaz.attr.04.0.ico", -1, attr_ask_colour_});
  return items;
}

const std::vector<attr_item_rec_> dcolors = colour_items_("DC", false);
const std::vector<attr_item_rec_> fcolors = colour_items_("FC", true);

constexpr attr_item_rec_ styles[] = {
    {"ST.BYLAYER", "style.bylayer", "zaz.attr.01.0.ico", -1, -4},
    {"ST.BYBLOCK", "style.byblock", "zaz.attr.02.0.ico", -1, -3},
    {"ST.0", "style.solid", "zaz.stl.10.0.ico", -1, 0},
    {"ST.1", "style.dash", "zaz.stl.20.0.ico", -1, 1},
    {"ST.2", "style.dot", "zaz.stl.30.0.ico", -1, 2},
    {"ST.3", "style.dashdot", "zaz.stl.40.0.ico", -1, 3},
    {"ST.4", "style.dash2dot", "zaz.stl.50.0.ico", -1, 4},
};

constexpr attr_item_rec_ widths[] = {
    {"WI.BYLAYER", "width.bylayer", "zaz.attr.01.0.ico", -1, -4},
    {"WI.BYBLOCK", "width.byblock", "zaz.attr.02.0.ico", -1, -3},
    {"WI.1", "width.1", "zaz.wid.10.0.ico", -1, 1},
    {"WI.2", "width.2", "zaz.wid.20.0.ico", -1, 2},
    {"WI.3", "width.3", "zaz.wid.30.0.ico", -1, 3},
    {"WI.4", "width.4", "zaz.wid.40.0.ico", -1, 4},
    {"WI.5", "width.5", "zaz.wid.50.0.ico", -1, 5},
};

const std::array<attr_list_rec_, 4> lists = {{
    {"AT_DCOLOR", "LABEL_1", "attributes.dcolor", "change.atr.dcolor", dcolors},
    {"AT_FCOLOR", "LABEL_2", "attributes.fcolor", "change.atr.fcolor", fcolors},
    {"AT_STYLE", "LABEL_3", "attributes.style", "change.atr.lstyle", styles},
    {"AT_WIDTH", "LABEL_4", "attributes.width", "change.atr.lwidth", widths},
}};

}  // namespace

std::span<const attr_list_rec_> attr_lists_() { return lists; }

bool attr_pick_(const std::string& key, int32_t& list, int32_t& code) {
  for (size_t l = 0; l < lists.size(); ++l)
    for (const attr_item_rec_& it : lists[l].items)
      if (key == it.key && it.code != attr_no_code_) {
        list = int32_t(l);
        code = it.code;
        return true;
      }
  return false;
}
