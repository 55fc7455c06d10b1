#pragma once

// The program's own names, for the program, its tests and its benchmarks alike.
// Plain characters, so that a program without our libraries can read them too.

namespace pocheta {

// The title: the taskbar's label, the main window's caption and the caption of
// the exception display.
inline constexpr char ProgramTitle[] = "Pocheta";

// The help file, a bare name: where it is looked for is the help engine's affair.
inline constexpr char HelpFileName[] = "Pocheta.hlp";

} // namespace pocheta
