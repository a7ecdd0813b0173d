"""The panel kit: any number of switches and lamps, each its own module, from one kit file."""
