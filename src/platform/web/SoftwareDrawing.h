#pragma once

#include <vector>

// Makes the panes draw in software, the browser's pages as well as the views that show them.
// A program of text pages gains nothing from OpenGL, and on a desktop without a usable GPU
// (a remote or virtual display, a software-only driver) setting up OpenGL and the browser's
// GPU compositing costs a good part of the start and of the memory.
//
// Call before the application object exists, and make that object with the returned
// arguments (they add the browser's switch to the program's own and live as long as the
// returned vector, which must outlive the application object).
class SoftwareDrawing
{
public:
    static std::vector<char *> apply(int &argc, char **argv);
};
