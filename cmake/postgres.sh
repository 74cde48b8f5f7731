# A scratch PostgreSQL for the tests, sourced by ./check: start_scratch_postgres starts one in a folder of its own, on a
# free loopback port, exports BRACKMOOR_TEST_POSTGRES (a URL on which the tests may make databases) and stops it when
# the shell leaves, however it leaves. Without PostgreSQL's programs it says so and the tests on it skip.

scratch_postgres_folder= scratch_postgres_bin=

start_scratch_postgres() {
    # Debian keeps the server's programs off the PATH.
    scratch_postgres_bin=$(pg_config --bindir 2>/dev/null || true)
    local bin=$scratch_postgres_bin
    if [ ! -x "$bin/initdb" ] || [ ! -x "$bin/pg_ctl" ]; then
        echo "No PostgreSQL here: the tests on it will skip." >&2
        return 0
    fi

    # PostgreSQL refuses to run as root; then it runs as the user that Debian's package made for it.
    local as_owner=()
    scratch_postgres_folder=$(mktemp -d "${TMPDIR:-/tmp}/brackmoor-postgres.XXXXXX")
    if [ "$(id -u)" = 0 ]; then
        chown postgres: "$scratch_postgres_folder"
        # From a folder that user may enter, whichever this one is.
        as_owner=(env --chdir "$scratch_postgres_folder" runuser -u postgres --)
    fi
    # A signal ends the shell through its exit, which stops the server.
    trap stop_scratch_postgres EXIT
    trap 'exit 129' HUP
    trap 'exit 130' INT
    trap 'exit 143' TERM

    local port
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    "${as_owner[@]}" "$bin/initdb" --pgdata "$scratch_postgres_folder/data" --username brackmoor --auth trust \
        --encoding UTF8 --locale C --no-sync >"$scratch_postgres_folder/initdb.log" 2>&1 ||
        { cat "$scratch_postgres_folder/initdb.log" >&2; return 1; }
    # Writes are as durable as an operator's would be; enough connections for every test server of a parallel run.
    "${as_owner[@]}" "$bin/pg_ctl" --pgdata "$scratch_postgres_folder/data" --log "$scratch_postgres_folder/server.log" \
        --wait --silent start --options "-c listen_addresses=127.0.0.1 -c port=$port \
        -c unix_socket_directories=$scratch_postgres_folder -c fsync=on -c max_connections=1000" ||
        { cat "$scratch_postgres_folder/server.log" >&2; return 1; }
    export BRACKMOOR_TEST_POSTGRES="postgresql://brackmoor@127.0.0.1:$port/postgres"
}

stop_scratch_postgres() {
    [ -n "$scratch_postgres_folder" ] || return 0
    local as_owner=()
    [ "$(id -u)" = 0 ] && as_owner=(env --chdir "$scratch_postgres_folder" runuser -u postgres --)
    "${as_owner[@]}" "$scratch_postgres_bin/pg_ctl" --pgdata "$scratch_postgres_folder/data" --mode immediate \
        --silent stop >/dev/null 2>&1 || true
    rm -rf "$scratch_postgres_folder"
    scratch_postgres_folder=
}
