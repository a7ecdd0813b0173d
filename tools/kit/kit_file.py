"""Reading a kit file: one gauge a line, every line checked before anything is built.

    # a comment runs from "#" or ";" to the end of its line
    switch NAME STATE_NAME [at=X,Y] [art=DIR]
    lamp   NAME STATE_NAME [COLOUR] [at=X,Y] [art=DIR]
    lamp   NAME follows SWITCH [COLOUR] [at=X,Y] [art=DIR]

A lamp follows a state name, or the switch of the kit it names; its colour is red unless given.
at=X,Y places the gauge's top-left corner on the panel; art=DIR takes the builder's own pictures
(and a switch's click) from DIR, a folder below the kit file's own. Every fault is reported as
"FILE:LINE: what is wrong"; a lamp that follows a state name no switch of the kit publishes is
allowed and reported as a note.
"""

import re

from tools.resgen.lamp_colours import COLOURS

from .names import gauge_name_error, state_name_error

MAX_GAUGES = 100  # the panel lines number them gauge00 to gauge99
MAX_POSITION = 4095
KIT_FILE_MAX_BYTES = 256 * 1024
DEFAULT_COLOUR = "red"
COLOUR_NAMES = ", ".join(COLOURS)

SWITCH_SYNTAX = '"switch NAME STATE_NAME", then at=X,Y or art=DIR'
LAMP_SYNTAX = '"lamp NAME STATE_NAME [COLOUR]" or "lamp NAME follows SWITCH [COLOUR]", then at=X,Y or art=DIR'
_POSITION = re.compile(r"([0-9]{1,4}),([0-9]{1,4})\Z")
# An art folder is a relative path of plain components: it can name no place outside the kit's folder
# and carries nothing a command line, a build script or a generated source would read specially.
_ART_COMPONENT = re.compile(r"[A-Za-z0-9_][A-Za-z0-9_.-]*\Z")
ART_PATH_MAX = 200


class Gauge:
    def __init__(self, kind, name, line):
        self.kind = kind            # "switch" or "lamp"
        self.name = name
        self.line = line
        self.state_name = None      # a lamp that follows a switch of the kit takes its state name
        self.follows = None         # the switch a lamp names with "follows"
        self.colour = None          # a lamp's colour name
        self.position = None        # (x, y) when the kit gives it
        self.art = None             # the art folder as the kit gives it, relative to the kit's folder


class Kit:
    def __init__(self, name, shown, gauges, notes):
        self.name = name            # from the kit file's name
        self.shown = shown          # the kit file as messages name it
        self.gauges = gauges        # in the order of the kit's lines
        self.notes = notes          # "FILE:LINE: note: ..." lines

    def switches(self):
        return [g for g in self.gauges if g.kind == "switch"]


class KitError(Exception):
    def __init__(self, messages):
        super().__init__("\n".join(messages))
        self.messages = messages


class _LineError(Exception):
    pass


def _art_folder(value):
    parts = value.split("/")
    if not value or len(value) > ART_PATH_MAX or not all(_ART_COMPONENT.match(p) for p in parts):
        raise _LineError(f'bad art folder "{value}": a folder below the kit file\'s own, each part of A-Z, a-z, '
                         f'0-9, _, - and . (not starting with . or -), parts joined by /')
    return value


def _options(gauge, fields, syntax):
    for field in fields:
        key, equals, value = field.partition("=")
        if not equals or key not in ("at", "art"):
            raise _LineError(f'unknown field "{field}": a {gauge.kind} line is {syntax}')
        if key == "at":
            if gauge.position is not None:
                raise _LineError("at= is given twice")
            match = _POSITION.match(value)
            if not match or max(int(match[1]), int(match[2])) > MAX_POSITION:
                raise _LineError(f'bad position "{field}": at=X,Y takes two whole numbers from 0 to {MAX_POSITION}')
            gauge.position = (int(match[1]), int(match[2]))
        else:
            if gauge.art is not None:
                raise _LineError("art= is given twice")
            gauge.art = _art_folder(value)


def _check(error):
    if error:
        raise _LineError(error)


def _parse_line(fields, number):
    kind = fields[0]
    if kind == "switch":
        if len(fields) < 3:
            raise _LineError(f"a switch line is {SWITCH_SYNTAX}")
        gauge = Gauge(kind, fields[1], number)
        _check(gauge_name_error(gauge.name))
        _check(state_name_error(fields[2]))
        gauge.state_name = fields[2]
        rest = fields[3:]
        if rest and "=" not in rest[0] and rest[0] in COLOURS:
            raise _LineError(f'a switch has no colour: "{rest[0]}"')
        _options(gauge, rest, SWITCH_SYNTAX)
        return gauge
    if kind == "lamp":
        if len(fields) < 3 or (fields[2] == "follows" and len(fields) < 4):
            raise _LineError(f"a lamp line is {LAMP_SYNTAX}")
        gauge = Gauge(kind, fields[1], number)
        _check(gauge_name_error(gauge.name))
        if fields[2] == "follows":
            gauge.follows = fields[3]
            rest = fields[4:]
        else:
            _check(state_name_error(fields[2]))
            gauge.state_name = fields[2]
            rest = fields[3:]
        gauge.colour = DEFAULT_COLOUR
        if rest and "=" not in rest[0]:
            if rest[0] not in COLOURS:
                raise _LineError(f'unknown colour "{rest[0]}": a lamp is one of {COLOUR_NAMES}')
            gauge.colour = rest[0]
            rest = rest[1:]
        _options(gauge, rest, LAMP_SYNTAX)
        return gauge
    raise _LineError(f'unknown kind "{kind}": a line starts with switch or lamp')


def _text_lines(data):
    """The kit's lines by number, without their comments; a line that is not plain ASCII is an error."""
    if data.startswith(b"\xef\xbb\xbf"):  # the byte-order mark some editors put first
        data = data[3:]
    for number, raw in enumerate(data.split(b"\n"), start=1):
        raw = raw.rstrip(b"\r")
        bad = next((i for i, byte in enumerate(raw) if byte > 126 or (byte < 32 and byte != 9)), None)
        if bad is not None:
            yield number, None, f"only plain ASCII text is read: byte 0x{raw[bad]:02X} in column {bad + 1}"
            continue
        text = raw.decode("ascii")
        yield number, re.split(r"[#;]", text, maxsplit=1)[0].split(), None


def parse_kit(name, shown, data):
    """The kit named `name` from the bytes `data` of its file, which messages call `shown`; raises
    KitError with every fault, each as "FILE:LINE: what is wrong"."""
    errors, notes, gauges = [], [], []
    refused = set()  # the names of lines refused already, so that no later line is blamed for them

    def error(line, message):
        errors.append(f"{shown}:{line}: {message}" if line else f"{shown}: {message}")

    if len(data) > KIT_FILE_MAX_BYTES:
        raise KitError([f"{shown}: {len(data)} bytes; a kit file is at most {KIT_FILE_MAX_BYTES} bytes"])
    for number, fields, fault in _text_lines(data):
        if fault:
            error(number, fault)
        elif fields:
            try:
                gauges.append(_parse_line(fields, number))
            except _LineError as e:
                error(number, str(e))
                if len(fields) > 1:
                    refused.add(fields[1])

    by_name, publisher = {}, {}
    for gauge in gauges:
        first = by_name.setdefault(gauge.name, gauge)
        if first is not gauge:
            error(gauge.line, f"two modules named {gauge.name}: the first is on line {first.line}")
        if gauge.kind == "switch":
            other = publisher.setdefault(gauge.state_name, gauge)
            if other is not gauge:
                error(gauge.line, f"switch {gauge.name} publishes {gauge.state_name} like {other.name} on line "
                                  f"{other.line}: two switches of one state name share one position")
    for gauge in gauges:
        if gauge.follows is None:
            continue
        followed = by_name.get(gauge.follows)
        if followed is None and gauge.follows in refused:
            continue
        if followed is None:
            error(gauge.line, f"lamp {gauge.name} follows {gauge.follows}, which is not a switch of this kit")
        elif followed.kind != "switch":
            error(gauge.line, f"lamp {gauge.name} follows {gauge.follows}, which is a lamp, not a switch")
        else:
            gauge.state_name = followed.state_name
    for gauge in gauges:
        if gauge.kind == "lamp" and gauge.follows is None and gauge.state_name not in publisher:
            notes.append(f"{shown}:{gauge.line}: note: lamp {gauge.name} follows {gauge.state_name}, which no "
                         f"switch of this kit publishes")
    if not gauges and not errors:
        error(None, "the kit names no gauge")
    if len(gauges) > MAX_GAUGES:
        error(gauges[MAX_GAUGES].line, f"a kit holds at most {MAX_GAUGES} gauges")
    if errors:
        raise KitError(errors)
    return Kit(name, shown, gauges, notes)
