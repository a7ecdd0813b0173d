"""The lamp's colours: for each, the glass of the unlit lens and the glow of the lit one.

Every lamp is drawn alike (tools/resgen/lamp_art.py); only these numbers change. The unlit lens is
part of the background and is drawn with inks of the shared switch table, named by group. The lit
lens is drawn with entries 11 to 26 of the lamp's own icon table (palettes.lamp_icon_table): 11 its
shadowed edge, 12 to 21 a ramp from the dark rim to the bright body, 22 to 26 its hot glass. The
rim is exactly `dark` and the body exactly `bright`, so 12 and 21 are the lit lens' main colours in
every colour. Red is the delivered lamp's.
"""


class LampColour:
    def __init__(self, name, unlit_middle, unlit_edge, unlit_shine, unlit_inks, shadow, dark, bright, hot_glass,
                 hot, glint):
        self.name = name
        self.unlit_middle = unlit_middle  # the unlit glass, a little lighter in the middle
        self.unlit_edge = unlit_edge
        self.unlit_shine = unlit_shine    # the colour of the room's dull reflection on the unlit dome
        self.unlit_inks = unlit_inks      # the switch table's groups the unlit glass is drawn with
        self.shadow = shadow              # icon table 11
        self.dark = dark                  # icon table 12: the lit lens' rim
        self.bright = bright              # icon table 21: the lit lens' body
        self.hot_glass = hot_glass        # icon table 22 to 26
        self.hot = hot                    # the lit lens' hot middle, blended over the body
        self.glint = glint                # light gathered by the glass at the rim

    def lens_ramp(self):
        """Icon table 12 to 21: from `dark` to `bright` in nine steps, rounded down."""
        return [tuple(int(d + (b - d) * k / 9) for d, b in zip(self.dark, self.bright)) for k in range(10)]


RED = LampColour(
    "red", unlit_middle=(104, 16, 16), unlit_edge=(56, 8, 8), unlit_shine=(255, 210, 200),
    unlit_inks=("red ramp", "lens reds"), shadow=(96, 0, 0), dark=(128, 0, 0), bright=(255, 0, 0),
    hot_glass=[(255, 34, 22), (255, 72, 50), (255, 124, 96), (255, 186, 160), (255, 240, 228)],
    hot=(255, 150, 120), glint=(255, 90, 64))

GREEN = LampColour(
    "green", unlit_middle=(16, 92, 32), unlit_edge=(8, 48, 16), unlit_shine=(200, 255, 214),
    unlit_inks=("green ramp", "signal green"), shadow=(0, 76, 20), dark=(0, 104, 28), bright=(24, 236, 80),
    hot_glass=[(56, 244, 104), (96, 250, 136), (144, 255, 174), (196, 255, 212), (236, 255, 242)],
    hot=(150, 255, 180), glint=(110, 255, 150))

AMBER = LampColour(
    "amber", unlit_middle=(112, 68, 8), unlit_edge=(60, 34, 4), unlit_shine=(255, 226, 190),
    unlit_inks=("orange ramp", "brown ramp", "amber"), shadow=(104, 56, 0), dark=(140, 78, 0), bright=(255, 170, 0),
    hot_glass=[(255, 186, 30), (255, 202, 70), (255, 220, 120), (255, 236, 176), (255, 248, 228)],
    hot=(255, 226, 140), glint=(255, 200, 80))

BLUE = LampColour(
    "blue", unlit_middle=(20, 40, 112), unlit_edge=(10, 20, 60), unlit_shine=(204, 220, 255),
    unlit_inks=("blue ramp", "signal blue"), shadow=(0, 24, 100), dark=(0, 40, 140), bright=(40, 120, 255),
    hot_glass=[(70, 144, 255), (104, 168, 255), (144, 194, 255), (190, 222, 255), (232, 244, 255)],
    hot=(160, 204, 255), glint=(110, 170, 255))

# A white lamp glows warm, as a filament behind clear glass does; unlit its frosted glass is ivory.
WHITE = LampColour(
    "white", unlit_middle=(150, 138, 112), unlit_edge=(84, 76, 60), unlit_shine=(255, 250, 236),
    unlit_inks=("warm greys", "tan ramp", "placard whites"), shadow=(120, 112, 90), dark=(170, 160, 126),
    bright=(255, 246, 214), hot_glass=[(255, 248, 222), (255, 250, 230), (255, 252, 238), (255, 253, 244),
                                       (255, 255, 250)],
    hot=(255, 253, 240), glint=(255, 240, 200))

COLOURS = {colour.name: colour for colour in (RED, GREEN, AMBER, BLUE, WHITE)}
