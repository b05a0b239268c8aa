// Program start: the run without windows or the window.
int main(int, char**) { return 0; }
