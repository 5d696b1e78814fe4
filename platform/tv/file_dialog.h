#pragma once
#include <string>

#include "platform/tv/dialog.h"

namespace spw {
class DriveSystem;
}

namespace spw::tv {

class FileList;
class InputLine;

// The information pane: the directory and wildcard, then the focused entry's name, size
// (files) and date and time.
class FileInfoPane : public View {
 public:
  FileInfoPane(const Rect& bounds, FileList* list, const std::string* directory, const std::string* wildcard);
  void Draw(Canvas& c) override;
  void HandleEvent(Event& e) override;
  Palette GetPalette() const override;

 private:
  FileList* list_;
  const std::string* directory_;
  const std::string* wildcard_;
};

// Choosing a file: the name input line (with its history), the file list of the current
// directory with its subdirectories and "..", the information pane, Open and Cancel. A
// wildcard typed in the name changes the list; a directory chosen (Open, Enter or a double
// click on it) is entered; a file chosen ends the dialog with cm::kFileOpen.
class FileDialog : public Dialog {
 public:
  // directory is a DOS path ("C:\DIR"); empty for the current directory of the current
  // drive. A wildcard with a path ("\DIR\*.*") lists that directory instead.
  FileDialog(DriveSystem& drives, const std::string& wildcard, const std::string& title, const std::string& inputName,
             int historyId, const std::string& directory = "");
  // The full DOS name of the file chosen.
  std::string FileName() const;
  const std::string& Directory() const { return directory_; }
  const std::string& WildCard() const { return wildcard_; }
  FileList& List() { return *list_; }
  InputLine& NameLine() { return *name_; }

  void HandleEvent(Event& e) override;
  bool Valid(int command) override;

 private:
  void ReadDirectory();
  // A name typed or given, made a full DOS path against the directory shown.
  std::string ExpandedName(const std::string& name) const;
  // Applies what the name line holds: false when the dialog stays (new wildcard or directory).
  bool TakeName();
  DriveSystem& drives_;
  std::string directory_;  // "C:\DIR\" with its trailing "\"
  std::string wildcard_;
  InputLine* name_;
  FileList* list_;
};

}  // namespace spw::tv
