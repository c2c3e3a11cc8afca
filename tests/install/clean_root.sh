#!/usr/bin/env bash
# Installs a Debian package into a clean root that holds only what the package's
# dependencies bring, and plays a level there headless. A library the package needs but
# does not declare is then missing, and the game fails to start or the check below fails.
#   clean_root.sh DEB SCRIPT WORK_DIR
# The root is built from this machine's installed packages (their files and status
# entries, as dpkg lists them), so it needs no network; as root, or in a user namespace
# where unshare allows one.
set -euo pipefail
deb=$1 script=$2 work=$3
root=$work/root
fail() { echo "FAIL: clean root: $*" >&2; exit 1; }

# The packages the .deb's Depends and Pre-Depends pull in, one alternative each (the first
# that is installed here, or an installed package that provides it).
declare -A provider
while read -r pkg provides; do
  provider[$pkg]=$pkg
  [ -n "$provides" ] || continue
  IFS=',' read -ra virtuals <<<"$provides"
  for v in "${virtuals[@]}"; do
    v=$(sed -E 's/\(.*\)//; s/[[:space:]]//g' <<<"$v")
    [ -n "${provider[$v]:-}" ] || provider[$v]=$pkg
  done
done < <(dpkg-query -W -f='${db:Status-Status} ${Package} ${Provides}\n' |
         awk '$1 == "installed" { $1 = ""; print }')

declare -A chosen
queue=()
push_depends() {  # a Depends field
  local field=$1 dep alt name pick
  IFS=',' read -ra deps <<<"$field"
  for dep in "${deps[@]}"; do
    pick=""
    IFS='|' read -ra alts <<<"$dep"
    for alt in "${alts[@]}"; do
      name=$(sed -E 's/\(.*\)//; s/\[.*\]//; s/:any//; s/[[:space:]]//g' <<<"$alt")
      if [ -n "$name" ] && [ -n "${provider[$name]:-}" ]; then pick=${provider[$name]}; break; fi
    done
    [ -n "$pick" ] || [ -z "${dep// /}" ] || fail "no installed package here satisfies '$dep'"
    [ -z "$pick" ] || [ -n "${chosen[$pick]:-}" ] || { chosen[$pick]=1; queue+=("$pick"); }
  done
}
push_depends "$(dpkg-deb -f "$deb" Pre-Depends), $(dpkg-deb -f "$deb" Depends)"
while [ ${#queue[@]} -gt 0 ]; do
  pkg=${queue[0]}
  queue=("${queue[@]:1}")
  push_depends "$(dpkg-query -W -f='${Pre-Depends}, ${Depends}' "$pkg")"
done

# The root: Debian's merged /usr, each chosen package's files and its dpkg entry.
mkdir -p "$root"/usr/{bin,sbin,lib,lib64} "$root"/var/lib/dpkg/{info,updates,triggers} \
         "$root"/{etc,tmp,proc,dev,play}
for d in bin sbin lib lib64; do ln -s "usr/$d" "$root/$d"; done
: > "$root/var/lib/dpkg/status"
: > "$root/var/lib/dpkg/available"
for pkg in "${!chosen[@]}"; do
  dpkg-query -L "$pkg" > "$work/files"
  while IFS= read -r f; do
    [ -e "$f" ] || [ -L "$f" ] || continue
    if [ -d "$f" ] && [ ! -L "$f" ]; then mkdir -p "$root$f"; continue; fi
    cp -a --parents "$f" "$root" 2>/dev/null || true
  done < "$work/files"
  cp "$work/files" "$root/var/lib/dpkg/info/$pkg.list"
  { dpkg-query -s "$pkg"; echo; } >> "$root/var/lib/dpkg/status"
done
echo "ok: a clean root of ${#chosen[@]} packages from the package's dependencies"

# Every program dpkg expects to find is not there; nothing of the package needs them.
# Not being root, dpkg runs as root of a user namespace of its own.
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(unshare --map-root-user)
"${as_root[@]}" dpkg --root="$root" --force-script-chrootless --force-bad-path -i "$deb" \
  >"$work/dpkg.out" 2>&1 ||
  fail "dpkg could not install the package: $(tail -5 "$work/dpkg.out")"
dpkg --root="$root" -s kingsway 2>/dev/null | grep -q "^Status: install ok installed" ||
  fail "the package is not installed"
echo "ok: the package installs into it with dpkg, its dependencies met"

# The GL library libepoxy opens at run time, which no linker records.
for lib in libGL.so.1 libEGL.so.1; do
  [ -e "$root/usr/lib/x86_64-linux-gnu/$lib" ] || [ -n "$(find "$root/usr/lib" -name "$lib" -print -quit)" ] ||
    fail "$lib (opened by libepoxy at run time) is not in the root"
done
echo "ok: the GL libraries the game opens at run time are there"
# The package's links (its fonts are the system's) lead to files of its dependencies.
broken=$(find "$root/usr/share/kingsway" -xtype l)
[ -z "$broken" ] || fail "links to nothing: ${broken//$root/}"
echo "ok: every link of the package leads to a file"

# Inside the root: a fresh /proc (the sanitizers read it), nothing of this machine's
# environment, no display.
cp "$script" "$root/play/level.script"
# A sanitizer build reads its leak suppressions from inside the root.
lsan=()
if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]+) ]] && cp "${BASH_REMATCH[1]}" "$root/play/lsan.supp"
then
  lsan=(LSAN_OPTIONS=suppressions=/play/lsan.supp)
fi
unshare=$(command -v unshare) chroot=$(command -v chroot)
inside() {
  local ns=("$unshare" --mount --pid --fork --mount-proc="$root/proc")
  [ "$(id -u)" -eq 0 ] || ns=("$unshare" --map-root-user --mount --pid --fork --mount-proc="$root/proc")
  env -i HOME=/play PATH=/usr/games:/usr/bin "${lsan[@]}" "${ns[@]}" "$chroot" "$root" "$@"
}
inside /usr/games/kingsway --headless --script /play/level.script --trace /play/trace \
  >"$work/root-play.out" 2>&1 || fail "the game did not play: $(tail -5 "$work/root-play.out")"
grep -q "event OnLevelEnd ZVB1.1 True 1" "$root/play/trace" ||
  fail "the level did not end won: $(grep -m3 ' error ' "$root/play/trace")"
echo "ok: the installed game plays a level headless in the clean root"

# With no display the game says so on one line and exits non-zero, rather than running on
# where nobody can see it.
set +e
inside /usr/games/kingsway --prefs /play/prefs >"$work/nodisplay.out" 2>"$work/nodisplay.err"
code=$?
set -e
[ "$code" -eq 1 ] || fail "with no display the game exited $code: $(cat "$work/nodisplay.err")"
lines=$(wc -l < "$work/nodisplay.err")
[ "$lines" -eq 1 ] || fail "with no display the game wrote $lines lines: $(cat "$work/nodisplay.err")"
grep -q "^kingsway: Kingsway found no display to open its window on\. .*--headless" \
  "$work/nodisplay.err" || fail "with no display the game said: $(cat "$work/nodisplay.err")"
echo "ok: with no display it exits $code with: $(cat "$work/nodisplay.err")"
