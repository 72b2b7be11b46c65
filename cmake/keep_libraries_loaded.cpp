// Part of every program of a sanitizer build, never of a release: a library that the
// process loads stays loaded until it ends. The leak check runs after the libraries'
// own clean-up at exit; a driver unloaded by then (Mesa's, behind every OpenGL window)
// would take the roots of what it still holds with it, and its memory would show as
// leaks in frames that no one can name.
extern "C" int dlclose(void*)
{
    return 0;
}
