# Trims a machine-readable Debian copyright file to the code that a program
# links in. Give the file twice (the first pass finds the licences that the
# second one keeps):
#   awk -v keep="dir/ other/" -v drop="dir/tests/" -f copyright-parts.awk FILE FILE
# Prints the header paragraph, each Files paragraph one of whose patterns is
# "*" or begins with a prefix of `keep` but with none of `drop`, and the
# stand-alone License paragraphs that the kept ones name.

# The value of a field, with its continuation lines.
function field(paragraph, name,    lines, i, n, value, inField) {
    n = split(paragraph, lines, "\n")
    for (i = 1; i <= n; i++) {
        if (index(lines[i], name ":") == 1) {
            value = substr(lines[i], length(name) + 2)
            inField = 1
        } else if (inField && lines[i] ~ /^[ \t]/) {
            value = value " " lines[i]
        } else {
            inField = 0
        }
    }
    return value
}

# The licence's short name: the text on the line of the License field.
function licenseName(paragraph,    lines, i, n, name) {
    n = split(paragraph, lines, "\n")
    for (i = 1; i <= n; i++) {
        if (index(lines[i], "License:") != 1) continue
        name = substr(lines[i], 9)
        sub(/^[ \t]+/, "", name)
        sub(/[ \t]+$/, "", name)
        return name
    }
    return ""
}

function startsWithOneOf(pattern, prefixes,    list, i, n) {
    n = split(prefixes, list, " ")
    for (i = 1; i <= n; i++)
        if (index(pattern, list[i]) == 1) return 1
    return 0
}

function isKept(files,    patterns, i, n) {
    n = split(files, patterns, /[ \t]+/)
    for (i = 1; i <= n; i++) {
        if (patterns[i] == "") continue
        if (patterns[i] == "*") return 1
        if (startsWithOneOf(patterns[i], keep) && !startsWithOneOf(patterns[i], drop)) return 1
    }
    return 0
}

# The paragraphs kept, with an empty line between two.
function printParagraph() {
    if (printed++) print ""
    print
}

BEGIN { RS = "" }

# First pass: the licences of the kept paragraphs, such as "BSD-2-clause and
# ISC" or "Expat or Boost", name by name.
NR == FNR {
    if ($0 ~ /^Files:/ && isKept(field($0, "Files"))) {
        n = split(licenseName($0), names, / and | or |, /)
        for (i = 1; i <= n; i++) named[names[i]] = 1
    }
    next
}

/^Format:/ { printParagraph() }
/^Files:/ && isKept(field($0, "Files")) { printParagraph() }
/^License:/ && licenseName($0) in named { printParagraph() }
