// A file's decoded picture for the platform's own use (the program's icon, a pointer): from the
// picture cache while the file is unchanged, else decoded and kept for the next start, which
// then loads no picture reader for it.
#pragma once
#include <QImage>

#include <functional>
#include <string>
#include <string_view>

// The picture of `part` of the file at path as ARGB32; decode gives it when the cache cannot
// (a null image when the file is no picture).
QImage cached_qimage_(const std::string& path, std::string_view part, const std::function<QImage()>& decode);
