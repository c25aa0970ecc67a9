#!/bin/sh
# Writes the table of bench/README.md ("All figures") from the output of
# bench/all.sh: each program's table of the large school (as bench_growth
# prints it), the growth table's exponents and largest ratios, and the
# tables of bench_x11 and bench_startup.
#     bench/all.sh 2>&1 | tee all.txt; bench/maketable.sh all.txt
# A figure that missed its goal is bold: a time over its limit (SLOW,
# LARGE), a ratio over 3x its floor, an exponent over its bound (GROWS), a
# largest ratio over 3x. A ratio its program tells without judging it is
# marked "told". Every goal a program missed in a single pass of the growth
# run (bench_growth's list after its table) is shown in the row of its
# action, in bold where it was judged (the large school), marked "told"
# where not; a miss that no row of the program shows gets a row of its own.
# A start-up median that left out starts with no window in time says how
# many. Each bench_x11 row follows the rows of the program whose action it
# is; the memory follows bench_slots, bench_startup comes last.
[ $# -eq 1 ] && [ -r "$1" ] || { echo "usage: bench/maketable.sh <output of bench/all.sh>" >&2; exit 2; }
awk '
function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s); return s }
function bold(s) { return s == "" ? s : "**" s "**" }
# The program a bench_x11 row belongs beside.
function x11Place(action) {
    if (action ~ /^tree click|^drop/) return "bench_sched"
    if (action ~ /^master timetable/) return "bench_views"
    if (action ~ /^basic-data/) return "bench_basic"
    if (action ~ /^排课复查/) return "bench_report"
    if (action ~ /^statistics/) return "bench_stats"
    return "bench_slots"
}
# A section begins at "== <program> ..."; only the large school is taken.
/^== / {
    program = $2
    large = ($3 == "large" || program == "bench_startup")
    if (program == "growth") large = 0
    growth = ($2 == "growth")
    missTable = 0
    columns = 0
    next
}
!/^\| / { next }
{
    n = split($0, cell, "|")
    action = trim(cell[2])
    if (action == "operation" || action == "benchmark") {
        missTable = growth && trim(cell[4]) == "size"
        floorAt = ratioAt = limitAt = paintedAt = paintedRatioAt = sqlAt = 0
        for (c = 3; c < n; c++) {
            head = trim(cell[c])
            if (head ~ /^floor/ && !floorAt) floorAt = c
            if (head == "ratio") ratioAt = c
            if (head ~ /^limit/) limitAt = c
            if (head ~ /^painted offscreen ms/) paintedAt = c
            if (head ~ /^painted.*ratio/) paintedRatioAt = c
            if (head ~ /^of the floor/) sqlAt = c
            if (head == "exponent") exponentAt = c
            if (head == "expected") expectedAt = c
            if (head == "largest ratio") largestAt = c
            if (head ~ /^largest painted/) largestPaintedAt = c
        }
        next
    }
    if (action ~ /^---/ || action ~ /^\(/) next
    marks = cell[n]
    if (missTable) {
        # | benchmark | action | size | pass | time ms | floor ms | ratio | missed |
        key = trim(cell[2]) "|" trim(cell[3])
        size = trim(cell[4])
        sub(/x$/, "×", size)
        what = trim(cell[9])
        told = what ~ /\(told\)$/
        sub(/ *\(told\)$/, "", what)
        figures = ""
        if (what ~ /SLOW|LARGE/ && trim(cell[6]) != "") figures = trim(cell[6]) " ms"
        if (what ~ /OVER/ && trim(cell[8]) != "") figures = figures (figures == "" ? "" : ", ") "ratio " trim(cell[8])
        if (figures != "") what = what " (" figures ")"
        what = size " pass " trim(cell[5]) ": " what
        what = told ? what " told" : bold(what)
        missed[key] = missed[key] (missed[key] == "" ? "" : "; ") what
        if (!(trim(cell[2]) in missPrograms)) missPrograms[trim(cell[2])] = ""
        missPrograms[trim(cell[2])] = missPrograms[trim(cell[2])] "\t" trim(cell[3])
        next
    }
    if (growth) {
        key = trim(cell[2]) "|" trim(cell[3])
        exponent[key] = trim(cell[exponentAt])
        if (marks ~ /GROWS/) exponent[key] = bold(exponent[key])
        bound[key] = trim(cell[expectedAt])
        largest[key] = trim(cell[largestAt])
        if (largest[key] == "–") largest[key] = ""
        if (marks ~ /OVER/) largest[key] = bold(largest[key])
        largestPainted[key] = trim(cell[largestPaintedAt])
        next
    }
    if (!large) next
    time = trim(cell[3])
    floor = floorAt ? trim(cell[floorAt]) : ""
    ratio = ratioAt ? trim(cell[ratioAt]) : ""
    limit = limitAt ? trim(cell[limitAt]) : ""
    painted = paintedAt ? trim(cell[paintedAt]) : ""
    paintedRatio = paintedRatioAt ? trim(cell[paintedRatioAt]) : ""
    if (painted == "–") painted = paintedRatio = ""
    if (program == "bench_x11" || program == "bench_startup") {
        if (time !~ /MB/) time = time (action ~ /^CPU time/ ? " CPU" : " X11")
        if (sqlAt && trim(cell[sqlAt]) != "–") floor = floor " (" trim(cell[sqlAt]) ")"
    }
    # Starts with no window in time, left out of the start-up medians.
    if (match(marks, /the program: [0-9]+ of [0-9]+ starts left out/))
        time = time " (" substr(marks, RSTART + 13, RLENGTH - 13) ")"
    if (match(marks, /the bare window: [0-9]+ of [0-9]+ starts left out/))
        floor = floor " (" substr(marks, RSTART + 17, RLENGTH - 17) ")"
    if (marks ~ /SLOW|LARGE/) {
        if (program == "bench_startup") ratio = bold(ratio)
        else time = bold(time)
    }
    if (marks ~ /OVER 3x FLOOR/) ratio = bold(ratio)
    if (marks ~ /ratio told/) ratio = ratio " told"
    if (limit ~ /^[0-9.]+$/) limit = limit " ms"
    sub(/x$/, "×", limit)
    place = program == "bench_x11" ? x11Place(action) : program
    listed[program "|" action] = 1
    rows[place] = rows[place] sprintf("%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", program, action, time, floor, ratio,
                                      limit, painted, paintedRatio)
    if (!(place in seen)) { seen[place] = 1; order[++places] = place }
}
END {
    print "| benchmark | action | time | floor | ratio | growth exponent | largest ratio | painted offscreen (told) | painted offscreen ratio (told), largest | limit | missed in single passes of the growth run |"
    print "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---|"
    # bench_x11 rows that belong to no program printed go last but for
    # bench_startup.
    for (p = 1; p <= places; p++) {
        if (order[p] == "bench_startup") continue
        printRows(order[p])
    }
    printRows("bench_startup")
}
function printRows(place,    lines, count, i, f, key, told, limit, actions, a, n) {
    count = split(rows[place], lines, "\n")
    for (i = 1; i <= count; i++) {
        if (lines[i] == "") continue
        split(lines[i], f, "\t")
        key = f[1] "|" f[2]
        limit = f[6]
        if (key in bound) limit = limit ", " bound[key]
        told = f[8]
        if (told != "" && largestPainted[key] != "" && largestPainted[key] != "–")
            told = told "; " largestPainted[key]
        printf "| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", f[1], f[2], f[3], f[4], f[5],
               exponent[key], largest[key] (largest[key] != "" && f[5] ~ /told/ && largest[key] !~ /told/ ? " told" : ""),
               f[7], told, limit, missed[key]
    }
    # The misses of a program that no row of its table shows, each once.
    if (place in missPrograms) {
        n = split(missPrograms[place], actions, "\t")
        for (a = 2; a <= n; a++) {
            key = place "|" actions[a]
            if ((key in listed) || (key in printedMiss)) continue
            printedMiss[key] = 1
            printf "| %s | %s |  |  |  |  |  |  |  |  | %s |\n", place, actions[a], missed[key]
        }
    }
}
' "$1" | sed -e 's/(\([0-9]*\)x)/(\1×)/g' -e 's/| -\([0-9]\)/| −\1/g'
