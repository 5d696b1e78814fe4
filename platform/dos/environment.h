#pragma once
#include <map>
#include <string>
#include <vector>

namespace spw {

// The process environment as the programs read it.
class Environment {
 public:
  virtual ~Environment() = default;
  // Value of the variable; the name is taken in upper case and a trailing "=" ignored;
  // empty when absent.
  virtual std::string EnvValue(const std::string& name) const = 0;
};

class HostEnvironment : public Environment {
 public:
  std::string EnvValue(const std::string& name) const override;
};

// Test double: a fixed table.
class MapEnvironment : public Environment {
 public:
  explicit MapEnvironment(std::map<std::string, std::string> vars = {}) : vars_(std::move(vars)) {}
  std::string EnvValue(const std::string& name) const override;
  void Set(const std::string& name, const std::string& value) { vars_[name] = value; }

 private:
  std::map<std::string, std::string> vars_;
};

// PATH split on ":"; an empty entry stands for the current directory (".").
std::vector<std::string> SplitSearchPath(const std::string& path);

}  // namespace spw
