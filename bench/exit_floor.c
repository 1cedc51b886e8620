/* The exec floor: a program that only exits. */
int main(void) { return 0; }
