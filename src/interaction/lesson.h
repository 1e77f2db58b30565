// The lesson: the construction opened or saved last (its path, title and modified mark, the names the
// dialogs propose), the recent files, and what a file and a link of the construction carry.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control_panel/construction.h"
#include "interaction/exercise_session.h"

namespace tarvelo {

class TLesson {
 public:
  static constexpr std::size_t kRecentCount = 8;

  const std::optional<std::string>& Path() const { return path_; }
  // Whether the typed texts differ from the lesson's file.
  bool Modified(const TTexts& typed) const { return path_ && typed != texts_; }
  // "Tarvelo", or the lesson's name with a star while modified: "lesson1* — Tarvelo".
  std::string Title(const TTexts& typed) const;
  std::string ProposedConstructionPath(const std::string& folder) const;
  std::string ProposedPicturePath(const std::string& folder) const;
  std::string OpenFolder(const std::string& folder) const;
  // The file name alone of a proposed path, as a browser's download takes it: the browser keeps its
  // downloads in a folder of its own and would write the rest of the path into the name.
  static std::string DownloadName(const std::string& path);
  // The construction of these texts was opened from or saved to `path`: it is the lesson now.
  void Became(const std::string& path, const TTexts& typed);
  // The texts the lesson's file has, as the fields would hold them now: a change of language writes
  // the fields' numbers in its own form, which changes nothing of the lesson.
  void Rewrite(const std::function<std::string(const std::string&)>& rewrite) {
    for (std::string& text : texts_) text = rewrite(text);
  }

  void SetRecent(std::vector<std::string> paths);
  const std::vector<std::string>& Recent() const { return recent_; }
  std::vector<std::string> RecentThatExist(const std::function<bool(const std::string&)>& exists) const;

 private:
  void Remember(const std::string& path);
  std::optional<std::string> path_;
  TTexts texts_;  // the typed texts as the lesson's file has them
  std::vector<std::string> recent_;
};

// The view as a lesson keeps it; an exercise's level with it, so that it opens as that exercise.
TLessonView LessonViewOf(const TCoreState& core, const TExerciseSession& session);
// The construction as a file, and as a link's fragment. EInputError for texts a file or a link cannot
// carry, and for one longer than its reader takes (64 KiB, 16 KiB): what is written always reads back.
// While the axis is the student's to find, neither carries P and Q: the link carries no construction
// (a made exercise goes by its number), and no file is written.
std::string ConstructionBytesOf(const TCoreState& core, const TExerciseSession& session);
std::string LinkOf(const TCoreState& core, const TExerciseSession& session);

}  // namespace tarvelo
