"""Reads the machine-readable lines of `quadrillo-levels measure FILE` (or `report FILE
--machine`): one line per level of blank-separated NAME=VALUE fields, described in
tools/levels/README.md. Lines starting with '#' are the legend, medians and criteria."""


def parse_line(line):
    """The fields of one level line as a dict of strings, or None for any other line."""
    if not line.startswith('level='):
        return None
    return dict(word.split('=', 1) for word in line.split() if '=' in word)


def read_fields(path):
    """{level number: fields} of a file of such lines."""
    out = {}
    with open(path) as f:
        for line in f:
            fields = parse_line(line.strip())
            if fields:
                out[int(fields['level'])] = fields
    return out


def kinds(fields):
    """The special kinds on the level's board."""
    k = fields.get('kinds', '-')
    return [] if k == '-' else k.split(',')


def thresholds(tool='build/bin/quadrillo-levels'):
    """The set's figures (tools/levels/Criteria.h) by name, from `quadrillo-levels thresholds`."""
    import subprocess
    out = subprocess.run([tool, 'thresholds'], capture_output=True, text=True, check=True).stdout
    return {k: int(v) for k, v in (line.split('=', 1) for line in out.split())}
