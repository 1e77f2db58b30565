/*
 * Maps file names to picture formats and writes files through Qt's save file. PictureFormatOf,
 * ExtensionOf and WritePicture all read the one format table. WritePicture wraps the bitmap's rows
 * in a QImage and hands the encoding to WriteWhole, which WriteFileBytes shares. Both therefore
 * report a failure the same way: as a reason string, or nothing on success.
 */
#include "platform/picture_file.h"

#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <system_error>

namespace tarvelo {
namespace {

// 96 dots over 0.0254 metres is about 3779.5, rounded to 3780.
constexpr int kDotsPerMeter = 3780;  // 96 dots per inch

struct TFormatName {
  TPictureFormat format;
  const char* extension;
  const char* qtName;
};

constexpr TFormatName kFormats[] = {{TPictureFormat::Png, ".png", "png"},
                                    {TPictureFormat::Bmp, ".bmp", "bmp"},
                                    {TPictureFormat::Ppm, ".ppm", "ppm"}};

// Only '/' separates directories here.
std::string_view FileName(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::optional<TPictureFormat> PictureFormatOf(std::string_view path) {
  const std::string_view name = FileName(path);
  for (const TFormatName& f : kFormats) {
    const std::string_view ending(f.extension);
    // The name must be longer than the ending, so ".png" alone matches nothing. Only the name's
    // characters are lowered, so "Plot.PNG" gives Png.
    if (name.size() > ending.size() &&
        std::equal(ending.begin(), ending.end(), name.end() - static_cast<std::ptrdiff_t>(ending.size()),
                   [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); }))
      return f.format;
  }
  return std::nullopt;
}

bool HasExtension(std::string_view path) {
  const std::string_view name = FileName(path);
  const std::size_t dot = name.find_last_of('.');
  // "a.txt" has one, while ".profile" (dot at 0) and "a." (nothing after the dot) do not.
  return dot != std::string_view::npos && dot > 0 && dot + 1 < name.size();
}

const char* ExtensionOf(TPictureFormat format) {
  for (const TFormatName& f : kFormats) {
    if (f.format == format) return f.extension;
  }
  // Reached only for a format that is not in the table.
  return ".png";
}

namespace {

// Writes through a temporary file that replaces the old one only once `write` has succeeded.
template <class Write>
std::optional<std::string> WriteWhole(const std::string& path, Write write) {
  QSaveFile file(QString::fromStdString(path));
  // Qt words this one itself, naming the file again; the user's words are the system's.
  const QFileInfo existing(file.fileName());
  // A read-only existing file is refused before opening, in the system's words for EACCES.
  if (existing.exists() && !existing.isWritable()) return std::generic_category().message(EACCES);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString().toStdString();
  // When the write fails, Qt's device error is preferred if one is set, else the writer's own
  // reason. Cancelling discards the temporary file.
  if (const std::optional<std::string> failure = write(file)) {
    const std::string reason =
        file.error() != QFileDevice::NoError ? file.errorString().toStdString() : *failure;
    file.cancelWriting();
    return reason;
  }
  // Commit is what replaces the target, and it can still fail.
  if (!file.commit()) return file.errorString().toStdString();
  return std::nullopt;
}

}  // namespace

std::optional<std::string> WritePicture(const TBitmap& bitmap, const std::string& path,
                                        TPictureFormat format) {
  const char* qtName = "png";
  for (const TFormatName& f : kFormats) {
    if (f.format == format) qtName = f.qtName;
  }
  // Format_BGR888 matches the bitmap's blue, green, red byte order, and BytesPerLine gives its
  // padded row stride.
  QImage image(bitmap.Bits(), bitmap.Width(), bitmap.Height(), bitmap.BytesPerLine(), QImage::Format_BGR888);
  // The picture's resolution is its own, 96 dots per inch, whatever screen (or none) the program has.
  image.setDotsPerMeterX(kDotsPerMeter);
  image.setDotsPerMeterY(kDotsPerMeter);
  return WriteWhole(path, [&](QSaveFile& file) -> std::optional<std::string> {
    if (!image.save(&file, qtName)) return "the picture could not be encoded";
    return std::nullopt;
  });
}

std::optional<std::string> WriteFileBytes(const std::string& path, std::string_view bytes) {
  return WriteWhole(path, [&](QSaveFile& file) -> std::optional<std::string> {
    // A short write counts as a failure.
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
      return "the file could not be written";
    return std::nullopt;
  });
}

}  // namespace tarvelo
