// Every error number the system uses, by name.
#ifndef KIT_ERROR_ERROR_CODES_H_
#define KIT_ERROR_ERROR_CODES_H_

namespace kit {

// Exit codes of the console's own ends (none of them a kit error number's
// low 8 bits that this system raises, nor a run-time error number):
//   120  the key script cannot be read or has a syntax error, or the
//        screen dump file cannot be written
//   121  the key script ran out of keys while the program waited for one
//   122  no key script and no terminal
//   128 + signal number: the program was ended by SIGHUP (129), SIGINT
//        (Ctrl-C while CtrlBreakCheck is on, 130), SIGQUIT (131) or
//        SIGTERM (143); the exit procedures still run
inline constexpr int kExitKeyScriptUnusable = 120;
inline constexpr int kExitKeysExhausted = 121;
inline constexpr int kExitNoTerminal = 122;

}  // namespace kit

#endif  // KIT_ERROR_ERROR_CODES_H_
