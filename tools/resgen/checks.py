"""The generator's checks: each stops the generator with a message, whatever Python's options."""


class GeneratorError(Exception):
    """A generated file would not be what the gauges rely on, or the generator cannot read its input."""


def require(condition, message):
    """Stops the generator with `message` unless `condition` holds."""
    if not condition:
        raise GeneratorError(message)
