#include "exchange/ncdu_import.h"

#include <cstring>

namespace spw {

namespace {

// What an entry's object says, whichever it turns out to be.
struct EntryFields {
  std::string Name;
  bool Named = false;
  uint64_t Size = 0, DiskBytes = 0;
  int64_t ModTime = -1;
  uint64_t Inode = 0;
  bool NotRegular = false, ReadError = false, Excluded = false, HardLinked = false;
};

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool Failed() const { return !error_.empty(); }
  std::string Error() const { return error_ + " at byte " + std::to_string(errorAt_ + 1); }

  void Space() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
      ++at_;
  }
  char Peek() {
    Space();
    return at_ < text_.size() ? text_[at_] : '\0';
  }
  bool Take(char c, const char* what) {
    if (Peek() == c) {
      ++at_;
      return true;
    }
    return Fail(what);
  }
  bool Fail(const char* what) { return FailAt(what, at_); }
  bool FailAt(const char* what, size_t at) {
    if (error_.empty()) {
      error_ = what;
      errorAt_ = at;
    }
    return false;
  }
  size_t At() const { return at_; }
  bool AtEnd() {
    Space();
    return at_ == text_.size();
  }

  bool String(std::string& out) {
    out.clear();
    if (!Take('"', "a string expected")) return false;
    for (;;) {
      if (at_ >= text_.size()) return Fail("a string not ended");
      const char c = text_[at_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return FailAt("a control character in a string", at_ - 1);
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) return Fail("a string not ended");
      const char e = text_[at_++];
      switch (e) {
        case '"': case '\\': case '/': out += e; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': if (!Unicode(out)) return false; break;
        default: --at_; return Fail("an unknown escape");
      }
    }
  }

  // An integer; a fraction or exponent is read and dropped, a negative number gives 0.
  bool Number(int64_t& out) {
    Space();
    const size_t start = at_;
    bool negative = false;
    if (at_ < text_.size() && text_[at_] == '-') {
      negative = true;
      ++at_;
    }
    uint64_t value = 0;
    size_t digits = 0;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
      const uint64_t d = static_cast<uint64_t>(text_[at_++] - '0');
      value = value > (UINT64_MAX - d) / 10 ? UINT64_MAX : value * 10 + d;
      ++digits;
    }
    if (digits == 0) {
      at_ = start;
      return Fail("a number expected");
    }
    if (at_ < text_.size() && text_[at_] == '.') {
      ++at_;
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      ++at_;
      if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    }
    out = negative ? 0 : static_cast<int64_t>(value > INT64_MAX ? INT64_MAX : value);
    return true;
  }

  bool Boolean(bool& out) {
    Space();
    for (const char* word : {"true", "false", "null"}) {
      const size_t n = std::strlen(word);
      if (text_.substr(at_, n) == word) {
        at_ += n;
        out = word[0] == 't';
        return true;
      }
    }
    return Fail("true, false or null expected");
  }

  // Any value, passed over: nesting counted, strings read.
  bool Skip() {
    size_t depth = 0;
    std::string scratch;
    do {
      const char c = Peek();
      if (c == '"') {
        if (!String(scratch)) return false;
      } else if (c == '[' || c == '{') {
        ++at_;
        ++depth;
        continue;
      } else if (c == ']' || c == '}') {
        if (depth == 0) return Fail("a value expected");
        ++at_;
        --depth;
      } else if (c == ',' || c == ':') {
        if (depth == 0) return Fail("a value expected");
        ++at_;
        continue;
      } else if (c == 't' || c == 'f' || c == 'n') {
        bool b;
        if (!Boolean(b)) return false;
      } else {
        int64_t n;
        if (!Number(n)) return false;
      }
    } while (depth > 0);
    return true;
  }

  // One entry's object: the fields of the format, the others passed over.
  bool Entry(EntryFields& f) {
    f = EntryFields{};
    Peek();
    const size_t start = at_;
    if (!Take('{', "an object expected")) return false;
    std::string key;
    if (Peek() == '}') return Take('}', "");
    for (;;) {
      if (!String(key) || !Take(':', "':' expected")) return false;
      bool ok = true;
      if (key == "name") {
        ok = String(f.Name);
        f.Named = true;
      } else if (key == "asize" || key == "dsize" || key == "mtime" || key == "ino") {
        int64_t n = 0;
        ok = Number(n);
        if (key == "asize") f.Size = static_cast<uint64_t>(n);
        else if (key == "dsize") f.DiskBytes = static_cast<uint64_t>(n);
        else if (key == "ino") f.Inode = static_cast<uint64_t>(n);
        else f.ModTime = n;
      } else if (key == "hlnkc") {
        ok = Boolean(f.HardLinked);
      } else if (key == "notreg") ok = Boolean(f.NotRegular);
      else if (key == "read_error") ok = Boolean(f.ReadError);
      else if (key == "excluded") ok = ExcludedValue(f.Excluded);
      else ok = Skip();
      if (!ok) return false;
      if (Peek() == ',') {
        ++at_;
        continue;
      }
      if (!Take('}', "',' or '}' expected")) return false;
      return f.Named || FailAt("an entry without a name", start);
    }
  }

 private:
  bool ExcludedValue(bool& out) {
    if (Peek() == '"') {
      std::string why;
      out = true;
      return String(why);
    }
    return Boolean(out);
  }

  bool Hex4(unsigned& out) {
    if (at_ + 4 > text_.size()) return Fail("a \\u escape cut short");
    out = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[at_++];
      out <<= 4;
      if (c >= '0' && c <= '9') out |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') out |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') out |= static_cast<unsigned>(c - 'A' + 10);
      else return Fail("a bad \\u escape");
    }
    return true;
  }

  // \uXXXX as UTF-8; a pair of surrogates as one character; \uDC80 to \uDCFF alone as the
  // byte 80h to FFh it stands for (the surrogate-escape form).
  bool Unicode(std::string& out) {
    unsigned code = 0;
    if (!Hex4(code)) return false;
    if (code >= 0xD800 && code <= 0xDBFF && text_.substr(at_, 2) == "\\u") {
      const size_t back = at_;
      at_ += 2;
      unsigned low = 0;
      if (!Hex4(low)) return false;
      if (low >= 0xDC00 && low <= 0xDFFF) code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      else at_ = back;
    }
    if (code >= 0xDC80 && code <= 0xDCFF) {
      out += static_cast<char>(code - 0xDC00);
      return true;
    }
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return true;
  }

  std::string_view text_;
  size_t at_ = 0;
  std::string error_;
  size_t errorAt_ = 0;
};

bool HostName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

bool Metadata(Reader& r, ImportedTree& tree) {
  if (r.Peek() != '{') return r.Skip();
  r.Take('{', "");
  if (r.Peek() == '}') return r.Take('}', "");
  std::string key, progname, progver;
  for (;;) {
    if (!r.String(key) || !r.Take(':', "':' expected")) return false;
    bool ok = true;
    if ((key == "progname" || key == "progver") && r.Peek() == '"') ok = r.String(key == "progname" ? progname : progver);
    else if (key == "timestamp" && r.Peek() != 'n') ok = r.Number(tree.Timestamp);
    else ok = r.Skip();
    if (!ok) return false;
    if (r.Peek() == ',') {
      r.Take(',', "");
      continue;
    }
    if (!r.Take('}', "',' or '}' expected")) return false;
    break;
  }
  tree.Program = progver.empty() ? progname : progname + " " + progver;
  return true;
}

ImportedDir DirOf(const EntryFields& f, int64_t parent, int depth) {
  ImportedDir d;
  d.Name = f.Name;
  d.Parent = parent;
  d.Depth = depth;
  d.Size = f.Size;
  d.DiskBytes = f.DiskBytes;
  d.ModTime = f.ModTime;
  d.ReadError = f.ReadError;
  d.Excluded = f.Excluded;
  return d;
}

// The root folder and everything in it: "[" info, entries... "]", nested without recursion.
bool Folders(Reader& r, ImportedTree& tree) {
  EntryFields f;
  if (!r.Take('[', "the root folder (an array) expected") || !r.Entry(f)) return false;
  tree.Dirs.push_back(DirOf(f, -1, 0));
  std::vector<int64_t> open{0};
  while (!open.empty()) {
    const char c = r.Peek();
    if (c == ']') {
      r.Take(']', "");
      open.pop_back();
      continue;
    }
    if (!r.Take(',', "',' or ']' expected")) return false;
    const int64_t parent = open.back();
    const bool folder = r.Peek() == '[';
    if (folder) r.Take('[', "");
    r.Peek();
    const size_t start = r.At();
    if (!r.Entry(f)) return false;
    if (!HostName(f.Name))
      return r.FailAt("a name that cannot be a file's (empty, \".\", \"..\", or with \"/\" or NUL)", start);
    if (!folder) {
      tree.Dirs[static_cast<size_t>(parent)].Files.push_back(
          ImportedFile{f.Name, f.Size, f.DiskBytes, f.ModTime, f.NotRegular, f.HardLinked ? f.Inode : 0});
      continue;
    }
    const int64_t index = static_cast<int64_t>(tree.Dirs.size());
    tree.Dirs.push_back(DirOf(f, parent, static_cast<int>(open.size())));
    tree.Dirs[static_cast<size_t>(parent)].Children.push_back(index);
    open.push_back(index);
  }
  return true;
}

}  // namespace

bool ReadNcduExport(std::string_view text, ImportedTree& tree, std::string& error) {
  tree = ImportedTree{};
  Reader r(text);
  int64_t major = 0, minor = 0;
  const bool ok = r.Take('[', "'[' expected: not a JSON export") && r.Number(major) &&
                  (major == 1 || r.Fail("major version 1 expected")) && r.Take(',', "',' expected") &&
                  r.Number(minor) && r.Take(',', "',' expected") && Metadata(r, tree) &&
                  r.Take(',', "',' expected") && Folders(r, tree) && r.Take(']', "']' expected") &&
                  (r.AtEnd() || r.Fail("text after the export"));
  if (ok) return true;
  error = r.Error();
  tree = ImportedTree{};
  return false;
}

}  // namespace spw
