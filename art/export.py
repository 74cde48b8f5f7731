"""The baker's way into the art modules. Run by tools/bake, not by hand.

    export.py describe MODULE              prints the module's tables as JSON
    export.py draw MODULE FOLDER JOB...    writes FOLDER/0, FOLDER/1...; a job is a model's NAME
                                           or a picture's NAME:WIDTH:HEIGHT
"""
import json
import sys
from dataclasses import astuple
from importlib import import_module
from pathlib import Path

from catalogue import Length
from kit.draw import document


def describe(module):
    pictures = [{"name": p.name, "folder": p.folder, "stored": p.stored, "atlas": p.atlas,
                 "size": [astuple(Length.of(side)) for side in p.size]}
                for p in getattr(module, "PICTURES", ())]
    json.dump({"pictures": pictures, "models": [m.name for m in getattr(module, "MODELS", ())]}, sys.stdout)


def produce(module, name, *size):
    if not size:
        return next(m for m in module.MODELS if m.name == name).build()
    width, height = map(int, size)
    return document(width, height, next(p for p in module.PICTURES if p.name == name).draw(width, height))


def draw(module, folder, *jobs):
    for index, job in enumerate(jobs):
        Path(folder, str(index)).write_text(produce(module, *job.split(":")), encoding="utf-8")


if __name__ == "__main__":
    command, module_name, *arguments = sys.argv[1:]
    {"describe": describe, "draw": draw}[command](import_module(module_name), *arguments)
