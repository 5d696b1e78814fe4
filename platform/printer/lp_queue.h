#pragma once
#include <optional>
#include <string>
#include <vector>

namespace spw {

// Where an lp command line sends its jobs.
struct LpQueue {
  std::string Program;                // the word that runs lp
  std::string Queue;                  // the -d destination; empty: the default destination
  std::string Server;                 // the -h server (HOST or HOST:PORT); empty: the usual scheduler
  std::vector<std::string> Settings;  // NAME=VALUE words before lp (CUPS_SERVER=..., LPDEST=...)
};

// The queue when the words of a command line run lp; nothing for any other program.
std::optional<LpQueue> LpQueueOf(const std::vector<std::string>& words);

// The lpstat program beside the lp that runs (the same folder when lp is named by a path).
std::string LpstatBeside(const std::string& lpWord);

// The lpstat arguments that list whether the queue accepts jobs ("-a"), with the default
// destination ("-d") when no queue is named.
std::vector<std::string> LpstatArguments(const LpQueue& queue);

// Whether lpstat's answer (in the C locale) says the queue accepts jobs: a line
// "QUEUE accepting requests since ..." and not "QUEUE not accepting requests". Without a
// named queue the default destination line names it; no default means no queue.
bool QueueAcceptsJobs(const std::string& lpstatOutput, const LpQueue& queue);

}  // namespace spw
