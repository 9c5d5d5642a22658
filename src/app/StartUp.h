#pragma once
// The program's start-up and shutdown sequence; gives the exit code.
int RunTavrin(int argc, char** argv);
