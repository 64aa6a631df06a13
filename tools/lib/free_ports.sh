# Sourced by tools/run and by the tool tests that start their own servers.
#   listening PORT       whether something on this machine accepts on 127.0.0.1:PORT
#   free_port_base SALT  prints the first of three ports in a row on which nothing listens
# The ports are taken below the system's ephemeral range and away from the shipped 7701-7703: the
# tests running beside these ones connect from ephemeral ports and bind their own servers on them,
# so a port in that range can be taken between the check and the server's bind (or between a
# server's stop and its start again).
listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

free_port_base() {
    local salt="$1" low span b try
    low="$(awk '{print $1}' /proc/sys/net/ipv4/ip_local_port_range 2>/dev/null)"
    [[ "$low" =~ ^[0-9]+$ ]] || low=32768
    span=$(((low - 3 - 10000) / 3))
    if [ "$span" -lt 100 ]; then span=10000; fi # no room below the range: any high ports
    for try in $(seq 0 49); do
        b=$((10000 + ((RANDOM + try * salt) % span) * 3))
        if ! listening "$b" && ! listening $((b + 1)) && ! listening $((b + 2)); then
            echo "$b"
            return 0
        fi
    done
    return 1
}
