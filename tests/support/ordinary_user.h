// Test cases that need an ordinary user, whom file modes stop, when the tests run as
// root, whom they do not.
#pragma once

namespace kord::test {

// When the tests run as root: runs the current test case again, alone, in a new
// process of this test program as the user nobody (through setpriv, as the
// end-to-end tests do), expects it to pass there, and returns true; the caller then
// returns at once, its checks made by that process. Otherwise returns false, and the
// caller makes its checks itself.
bool rerun_as_ordinary_user();

}  // namespace kord::test
