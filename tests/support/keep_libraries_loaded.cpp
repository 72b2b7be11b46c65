// Under the sanitizers, a library that the process loads stays loaded until it ends. The
// leak check runs after the libraries' own clean-up at exit; a driver unloaded by then
// (Mesa's, which the OpenGL tests load) takes the roots of what it still holds with it,
// and its memory would show as our leaks, in frames that no one can name.
extern "C" int dlclose(void*)
{
    return 0;
}
