#include "kit/console/headless_console.h"

#include <fstream>
#include <utility>

#include "kit/base/cp437.h"
#include "kit/console/console.h"
#include "kit/console/console_signals.h"
#include "kit/console/keyboard.h"
#include "kit/console/screen.h"
#include "kit/error/error_codes.h"
#include "kit/error/program.h"

namespace kit {
namespace {

struct Headless {
  bool active = false;
  std::vector<KeyScriptItem> items;
  std::size_t next = 0;  // the next item not yet taken
  int idleLeft = 0;      // KeyReady calls that still answer false
  std::string scriptName;
  std::string screenFile;
  std::ofstream dumps;
  std::string problem;  // the first dump that could not be written
};

Headless headless;

void WriteDump() {
  if (!headless.dumps.is_open()) return;
  headless.dumps << ScreenDump();
  headless.dumps.flush();
  if (!headless.dumps && headless.problem.empty()) {
    headless.problem = "The screen dump could not be written to " + headless.screenFile;
  }
}

// Takes the dumps in front of the next key; stops at an idle stretch,
// which holds everything behind it back until it has passed.
void Advance() {
  while (headless.next < headless.items.size()) {
    const KeyScriptItem& item = headless.items[headless.next];
    if (item.kind == KeyScriptItem::Kind::kKey) return;
    ++headless.next;
    if (item.kind == KeyScriptItem::Kind::kDump) {
      WriteDump();
    } else if ((headless.idleLeft = item.idleCalls) > 0) {
      return;
    }
  }
}

bool Poll() {
  CheckConsoleSignals();
  if (headless.idleLeft == 0) Advance();
  if (headless.idleLeft > 0) {
    --headless.idleLeft;
    return false;
  }
  return headless.next < headless.items.size();
}

KeyPress Wait() {
  CheckConsoleSignals();
  do {
    headless.idleLeft = 0;  // a waiting program takes the next key at once
    Advance();
  } while (headless.idleLeft > 0);
  if (headless.next >= headless.items.size()) {
    throw ProgramHalt{kExitKeysExhausted, "Key script " + headless.scriptName +
                                              " has no more keys, and the program is waiting for a key."};
  }
  return headless.items[headless.next++].key;
}

}  // namespace

std::string ScreenDump() {
  std::string dump;
  for (int row = 1; row <= kScreenRows; ++row) {
    dump += Cp437ToUtf8(ScreenRowText(row));
    dump += '\n';
  }
  dump += '\n';
  return dump;
}

void StartHeadlessConsole(std::vector<KeyScriptItem> script, std::string scriptName, const std::string& screenFile) {
  StopHeadlessConsole();
  headless.items = std::move(script);
  headless.next = 0;
  headless.idleLeft = 0;
  headless.scriptName = std::move(scriptName);
  headless.screenFile = screenFile;
  headless.problem.clear();
  if (!screenFile.empty()) {
    headless.dumps.open(screenFile, std::ios::binary | std::ios::trunc);
    if (!headless.dumps) {
      throw ProgramHalt{kExitKeyScriptUnusable, "The screen dump file " + screenFile + " cannot be written."};
    }
  }
  headless.active = true;
  InstallConsoleSignals(nullptr);
  SetKeySource({Poll, Wait});
  SetConsoleBackend({ConsoleKind::kHeadless});
}

std::string StopHeadlessConsole() {
  if (!headless.active) return {};
  headless.active = false;
  SetKeySource({});
  SetConsoleBackend({});
  RemoveConsoleSignals();
  // The dumps right behind the last key taken were reached too.
  while (headless.next < headless.items.size() && headless.items[headless.next].kind != KeyScriptItem::Kind::kKey) {
    if (headless.items[headless.next++].kind == KeyScriptItem::Kind::kDump) WriteDump();
  }
  WriteDump();
  headless.dumps.close();
  headless.items.clear();
  return std::exchange(headless.problem, {});
}

}  // namespace kit
