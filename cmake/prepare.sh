# The set-up that ./play and ./check share. Sourced from the project's root.

install_missing_packages() {
    local wanted missing
    wanted=$(grep -vE '^(#|$)' packages.txt)
    if ! command -v apt-get >/dev/null; then
        [ -f build/build.ninja ] || echo "Brackmoor needs this system's equivalents of:" $wanted >&2
        return
    fi

    missing=$(comm -23 <(sort <<<"$wanted") \
                       <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u))
    [ -n "$missing" ] || return 0

    echo "Installing:" $missing >&2
    local as_root=()
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

# build PRESET FOLDER [TARGET...]
build() {
    local preset=$1 folder=$2
    shift 2
    [ -f "$folder/build.ninja" ] || cmake --preset "$preset" --log-level=WARNING >/dev/null
    ninja -C "$folder" "$@"
}
