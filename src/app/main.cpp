/*
 * Passes the command line to RunTavrin, whose result becomes the process's exit status.
 */
#include "app/StartUp.h"

int main(int argc, char** argv)
{
    return RunTavrin(argc, argv);
}
