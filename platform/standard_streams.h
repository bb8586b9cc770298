// platform/standard_streams.h: the three standard descriptors at the start.
#pragma once

namespace datenbild {

// Opens /dev/null on each of the descriptors 0, 1 and 2 that the program was
// started without (`datenbild <&-`, `>&-`, `2>&-`), as daemons do, so that no
// file or pipe that the program opens later takes its number: the console
// would read a pipe of its own, or write into the document. Call it first.
// All three are opened for reading only: standard input is at its end at once
// (the first question ends the run with error 100), and a write to standard
// output or error fails as on a closed file (error 101 on standard output;
// the lines for standard error are lost). A descriptor that is open is left
// as it is.
void open_closed_standard_descriptors();

}  // namespace datenbild
