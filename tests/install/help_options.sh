# help_options COMMAND...: the options lxm COMMAND --help lists, one a word ("--mode=" for
# --mode=tex), sorted. Sourced by the completion checks.
help_options() {
  # shellcheck disable=SC2016 # awk's own variables
  lxm "$@" --help | awk '/^  -/ {
    for (i = 1; i <= NF && $i ~ /^-/; i++) { o = $i; sub(/,$/, "", o); sub(/=.*/, "=", o); print o }
  }' | sort -u
}
