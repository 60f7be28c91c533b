// Whether a desktop entry's Exec line can be given a file without the file's name becoming
// part of a text that something may read as a command. The desktop expands a field code by
// pasting the file, quoted as a shell would quote it, in its place, and then splits the line
// into arguments as a shell would: inside quotes (sh -c "echo %f"), or in a word joined by a
// backslash (sh -c echo\ %f), that quoting no longer holds, and a folder named a$(touch x)
// reaches the shell as a command.
#pragma once

#include <string_view>

namespace zen::shell {

// False when a word of the line (as a shell splits it) holds both a field code other than %%
// and a quote or a backslash, when a quote is left open, or when a list code (%F, %U) is not
// a word of its own.
bool ExecLineKeepsFilesApart(std::string_view exec);

}  // namespace zen::shell
