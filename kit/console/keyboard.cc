/*
 * Hands out keys from the installed source, either whole or as the two bytes of an extended key,
 * with the second byte held in shared state between calls.
 */
#include "kit/console/keyboard.h"

#include "kit/error/error_codes.h"
#include "kit/error/program.h"

namespace kit {

bool CtrlBreakCheck = true;

namespace {

struct KeyboardState {
  KeySource source;
  bool scanPending = false;
  std::uint8_t pendingScan = 0;
};

KeyboardState keyboard;

}  // namespace

void SetKeySource(KeySource source) { keyboard.source = source; }

KeyPress ReadKeyPress() {
  // GetKey may have delivered the 0 already; the held scan code is then returned as a whole key.
  if (keyboard.scanPending) {
    keyboard.scanPending = false;
    return ExtendedKey(keyboard.pendingScan);
  }
  if (keyboard.source.wait == nullptr) RunTimeError(kNoKeyboard, "no keyboard");
  return keyboard.source.wait();
}

std::uint8_t GetKey() {
  if (keyboard.scanPending) {
    keyboard.scanPending = false;
    return keyboard.pendingScan;
  }
  const KeyPress key = ReadKeyPress();
  // Up, for example, returns 0 now and 72 on the next call.
  if (key.ch == 0) {
    keyboard.scanPending = true;
    keyboard.pendingScan = key.scan;
  }
  return key.ch;
}

bool KeyReady() {
  if (keyboard.scanPending) return true;
  return keyboard.source.poll != nullptr && keyboard.source.poll();
}

void ResetKeyboard() {
  keyboard = KeyboardState{};
  CtrlBreakCheck = true;
}

}  // namespace kit
