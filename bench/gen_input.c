/* Writes SIZE bytes of deterministic text that mixes ASCII, two-, three-
 * and four-byte characters and bytes that are not valid UTF-8.
 * Usage: gen_input SIZE OUTPUT */
#include <stdio.h>
#include <stdlib.h>

static unsigned long long state = 0x9E3779B97F4A7C15ull;

static unsigned next(void) {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return (unsigned)(state >> 32);
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: gen_input SIZE OUTPUT\n");
    return 2;
  }
  const long long size = atoll(argv[1]);
  FILE* out = fopen(argv[2], "wb");
  if (out == NULL) {
    perror(argv[2]);
    return 1;
  }
  static const char* const pieces[] = {
      "\xc3\xa9", "\xd0\x96", "\xe2\x82\xac", "\xe4\xb8\xad", "\xf0\x9f\x98\x80",
      "\xff",     "\x80",     "\xe2\x82",     "\xed\xa0\x80", "\r\n",
  };
  long long written = 0;
  while (written < size) {
    const unsigned r = next() % 100;
    const char* piece;
    char ascii[2] = {0, 0};
    if (r < 70) {
      const unsigned c = next() % 64;
      ascii[0] = c < 52 ? (char)((c < 26 ? 'a' : 'A' - 26) + c) : c < 60 ? ' ' : '\n';
      piece = ascii;
    } else {
      piece = pieces[r % 10];
    }
    for (const char* p = piece; *p != '\0' && written < size; ++p, ++written) fputc(*p, out);
  }
  return fclose(out) == 0 ? 0 : 1;
}
