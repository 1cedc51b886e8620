/* The floor of the traced pass: the least work a program can do and still
 * do what the pass must.  It reads INPUT with the same 4096-byte reads and,
 * spread evenly over those reads, writes LINES trace lines to standard
 * error, each after one reading of the seconds clock and with one write(2)
 * of a fixed line of LENGTH bytes (the real trace's mean line length).
 * Nothing is formatted, decoded or replayed from a file.
 * Usage: trace_floor INPUT LINES LENGTH */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: trace_floor INPUT LINES LENGTH\n");
    return 2;
  }
  const size_t lines = (size_t)strtoull(argv[2], NULL, 10);
  static char line[256];
  size_t length = (size_t)strtoull(argv[3], NULL, 10);
  if (length == 0 || length > sizeof line) return 2;
  memset(line, 'x', length - 1);
  line[length - 1] = '\n';

  const int in = open(argv[1], O_RDONLY);
  struct stat st;
  if (in < 0 || fstat(in, &st) != 0) return 1;
  const size_t reads = (size_t)(st.st_size / 4096) + 2; /* the last data read and the end */
  static char buf[4096];
  size_t done = 0;
  for (size_t r = 1; r <= reads; ++r) {
    if (r < reads && read(in, buf, sizeof buf) < 0) return 1;
    const size_t until = r == reads ? lines : lines * r / reads;
    for (; done < until; ++done) {
      (void)time(NULL);
      (void)!write(STDERR_FILENO, line, length);
    }
  }
  close(in);
  return 0;
}
