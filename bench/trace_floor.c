/* The floor of the traced pass: the unavoidable work for one input, and
 * nothing else.  It reads INPUT in 4096-byte reads and, spread evenly over
 * those reads, replays the LINES lines of CAPTURE (the trace the program
 * wrote for that input) to standard error: one clock read and one write(2)
 * per line.  Usage: trace_floor INPUT CAPTURE LINES */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: trace_floor INPUT CAPTURE LINES\n");
    return 2;
  }
  const size_t lines = (size_t)strtoull(argv[3], NULL, 10);
  const int cap = open(argv[2], O_RDONLY);
  struct stat st;
  if (cap < 0 || fstat(cap, &st) != 0 || st.st_size == 0) return 1;
  const size_t capSize = (size_t)st.st_size;
  const char* trace = mmap(NULL, capSize, PROT_READ, MAP_PRIVATE | MAP_POPULATE, cap, 0);
  if (trace == MAP_FAILED) return 1;
  const char* const traceEnd = trace + capSize;

  const int in = open(argv[1], O_RDONLY);
  if (in < 0 || fstat(in, &st) != 0) return 1;
  const size_t reads = (size_t)(st.st_size / 4096) + 2; /* the last data read and the end */
  static char buf[4096];
  size_t line = 0;
  const char* start = trace;
  for (size_t r = 1; r <= reads; ++r) {
    if (r < reads && read(in, buf, sizeof buf) < 0) return 1;
    const size_t until = r == reads ? lines : lines * r / reads;
    for (; line < until && start < traceEnd; ++line) {
      const char* nl = memchr(start, '\n', (size_t)(traceEnd - start));
      const char* end = nl != NULL ? nl + 1 : traceEnd;
      (void)time(NULL);
      (void)!write(STDERR_FILENO, start, (size_t)(end - start));
      start = end;
    }
  }
  close(in);
  return 0;
}
