# The candidates that zsh's own completion offers for a command line, as a
# user gets them by typing the line and Tab in an interactive zsh (driven
# through zpty), one per line, sorted.
#   zsh -f complete.zsh FPATH_DIR WORK_DIR LINE
# Completion runs in WORK_DIR/cwd; WORK_DIR holds the scratch files.
# Exits with 77 where no pseudo-terminal can be opened (no /dev/pts).
zmodload zsh/zpty || exit 1
dir=$1 work=$2 line=$3
out=$work/zpty.out
rm -f $out
zpty shell zsh -f -i 2>/dev/null || exit 77
zpty -w shell "PS1=''; fpath=(${(q)dir} \$fpath); autoload -Uz compinit; compinit -u -d ${(q)work}/zcompdump"
# Every candidate that a completion function adds, after matching against
# what was typed, goes to the file; the post function marks the end.
zpty -w shell "compadd() { local -a __m; builtin compadd -O __m \"\$@\"; print -rl -- \$__m >> ${(q)out}; builtin compadd \"\$@\"; }"
zpty -w shell "__done() { print -r -- '<done>' >> ${(q)out}; }; comppostfuncs=(__done)"
zpty -w shell "cd ${(q)work}/cwd"
zpty -w -n shell "$line"$'\t'
# Up to 30 seconds: an interactive zsh's compinit is slow on a loaded machine.
for i in {1..600}; do
  [[ -f $out ]] && grep -q '<done>' $out && break
  sleep 0.05
done
zpty -d shell
grep -v -e '<done>' -e '^$' $out | sort -u
