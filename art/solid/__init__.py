"""Small 3D models, cel-shaded into SVG: `shapes` builds them and `shot` draws them."""
