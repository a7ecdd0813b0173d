"""Generator of the gauge modules' artwork and click sound."""
