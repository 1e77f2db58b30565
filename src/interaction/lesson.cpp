/*
 * Every name the dialogs and title use comes from the one path kept, and Became sets that path
 * together with the texts that Modified compares against. The recent list stays newest first,
 * without duplicates, at most kRecentCount long. The construction's file and link are written from
 * the panel with LessonViewOf, then refused with EInputError while the axis is hidden or when they
 * are too long.
 */
#include "interaction/lesson.h"

#include <algorithm>

#include "control_panel/link.h"
#include "language/messages.h"
#include "numeric/fault.h"

namespace tarvelo {
namespace {

// Only '/' separates here: "a/b/lesson1.tarvelo" gives "lesson1.tarvelo".
std::string FileName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A path without a slash lies in the current folder "."; a slash at 0 keeps the root, so
// "/x.tarvelo" gives "/" rather than "", and "a/b/c" gives "a/b".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The name without its last extension: "lesson1" of "lesson1.tarvelo".
std::string Stem(const std::string& path) {
  const std::string name = FileName(path);
  const std::size_t dot = name.find_last_of('.');
  // A dot at 0 keeps the whole name, so ".tarvelo" is not emptied.
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string Joined(const std::string& folder, const std::string& name) {
  // An empty folder leaves the name alone, and a folder already ending in '/' gets no second one:
  // "/" and "x" give "/x".
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

std::string TLesson::Title(const TTexts& typed) const {
  if (!path_) return "Tarvelo";
  // Modified is false without a path, so the star shows only after a construction was opened or
  // saved.
  return Stem(*path_) + (Modified(typed) ? "*" : "") + " \u2014 Tarvelo";
}

std::string TLesson::ProposedConstructionPath(const std::string& folder) const {
  return path_ ? *path_ : Joined(folder, "construction.tarvelo");
}

std::string TLesson::ProposedPicturePath(const std::string& folder) const {
  // The picture goes beside the lesson: "a/lesson1.tarvelo" gives "a/lesson1.png".
  return path_ ? Joined(FolderOf(*path_), Stem(*path_) + ".png") : Joined(folder, "tarvelo.png");
}

std::string TLesson::OpenFolder(const std::string& folder) const {
  return path_ ? FolderOf(*path_) : folder;
}

std::string TLesson::DownloadName(const std::string& path) {
  // Both '/' and '\\' separate, so either form of path gives its last part; with "" as folder and
  // no lesson, the name is "construction.tarvelo".
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void TLesson::Became(const std::string& path, const TTexts& typed) {
  path_ = path;
  texts_ = typed;
  Remember(path);
}

void TLesson::Remember(const std::string& path) {
  // The path is erased first, so one already listed moves to the front instead of showing twice;
  // with nine, the resize drops the oldest.
  std::erase(recent_, path);
  recent_.insert(recent_.begin(), path);
  if (recent_.size() > kRecentCount) recent_.resize(kRecentCount);
}

void TLesson::SetRecent(std::vector<std::string> paths) {
  recent_.clear();
  for (std::string& path : paths) {
    // The given order is kept; empty paths and later copies of a path are dropped.
    if (!path.empty() && std::find(recent_.begin(), recent_.end(), path) == recent_.end())
      recent_.push_back(std::move(path));
  }
  if (recent_.size() > kRecentCount) recent_.resize(kRecentCount);
}

std::vector<std::string> TLesson::RecentThatExist(const std::function<bool(const std::string&)>& exists) const {
  std::vector<std::string> out;
  for (const std::string& path : recent_) {
    // Only the returned list is filtered: recent_ keeps a path whose file is gone.
    if (exists(path)) out.push_back(path);
  }
  return out;
}

TLessonView LessonViewOf(const TCoreState& core, const TExerciseSession& session) {
  TLessonView view;
  view.labels = core.view.labels;
  view.edge = core.view.edgeLines;
  view.steps = core.view.steps;
  view.stage = core.view.stage;
  view.lines = core.view.constructionLines;
  view.wholeAxis = core.draw.WholeAxis;
  // The level goes with the view only while an exercise runs, so that the lesson reopens as that
  // exercise.
  if (session.Active()) view.practice = static_cast<std::uint64_t>(session.Practice().Exercise().level);
  return view;
}

std::string ConstructionBytesOf(const TCoreState& core, const TExerciseSession& session) {
  if (session.HidesAxis()) throw EInputError(Tr("Save construction would write P and Q, the axis that is yours to find."));
  std::string bytes = WriteConstruction(core.panel, LessonViewOf(core, session));
  // The size is known only once the whole file is written, so the limit is checked on the written
  // bytes.
  if (bytes.size() > kMaxConstructionBytes)
    // TRANSLATORS: {bytes} is the file's size, {most} the largest that is read, both in bytes.
    throw EInputError(Format(Tr("A construction file cannot carry texts this long: it would have {bytes} bytes, and a "
                                "file over {most} bytes is not read."),
                             {{"bytes", std::to_string(bytes.size())}, {"most", std::to_string(kMaxConstructionBytes)}}));
  return bytes;
}

std::string LinkOf(const TCoreState& core, const TExerciseSession& session) {
  // A made exercise by its number and level, which every home makes alike.
  if (session.Active() && session.Practice().Exercise().generated)
    return "practice=" + std::to_string(session.Practice().Exercise().seed) +
           "&level=" + std::to_string(session.Practice().Exercise().level) +
           (session.Practice().Exercise().kind == TTransform::Reflect
                ? std::string()
                : std::string("&transform=") + TransformName(session.Practice().Exercise().kind));
  // Hiding the axis without a made exercise gives the empty fragment, which opening a link takes
  // as nothing.
  if (session.HidesAxis()) return "";
  std::string link = WriteLink(core.panel, LessonViewOf(core, session));
  if (link.size() > kMaxLinkBytes)
    // TRANSLATORS: {bytes} is the link's length, {most} the longest that is read, both in bytes.
    throw EInputError(Format(Tr("A link cannot carry texts this long: it would have {bytes} bytes, and a link over "
                                "{most} bytes is not read."),
                             {{"bytes", std::to_string(link.size())}, {"most", std::to_string(kMaxLinkBytes)}}));
  return link;
}

}  // namespace tarvelo
