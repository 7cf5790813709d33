// shell/main.cpp -- the magazine's entry point
#include "shell/shell.h"

int main()
{
    RunMagazine();
}
