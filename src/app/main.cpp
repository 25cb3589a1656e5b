// The train-game program.
int main() { return 0; }
