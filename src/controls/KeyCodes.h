#pragma once

// Key codes as the controls report them to their containers: the virtual-key numbers
// (letters and digits are their upper-case character codes, Enter 13, Esc 27 ...).
namespace KeyCodes {

// 0 for a key without such a number.
int fromQtKey(int qtKey);

} // namespace KeyCodes
