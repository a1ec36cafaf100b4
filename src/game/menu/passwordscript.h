#pragma once
// The two script functions behind the bonus passwords, called in the running
// dungeon's script state with the typed text: "exists_password" says whether
// the text is a password, "exec_function_from_password" grants what it
// gives. The program holds no password of its own.
//
// Anything but a clean answer counts as a bad password and is logged once,
// naming the function: no script state, a function the scripts lack, an
// error (logged by the protected call), or an answer other than one boolean.
// Main thread only.
#include <string>

struct lua_State;

// True only when "exists_password" answers exactly true and the scripts also
// define "exec_function_from_password", so that a confirmed password can be
// carried out.
bool PasswordExists(lua_State* L, const std::string& text);
// Calls "exec_function_from_password"; its results are not read. False when
// it could not run.
bool RunPassword(lua_State* L, const std::string& text);
// What a password grants, as the confirmation shows it: the answer of the
// text function (one of the three "get_..._text_from_password") when it is
// exactly one string, else the empty text. A missing function or an error
// is logged, naming the function.
std::string PasswordText(lua_State* L, const char* function, const std::string& text);
