#!/bin/sh
# The example's run file: the menu copies it into the folder the user picks and starts it there.
echo "Disk Tuner ran in $(pwd) on $(date)" > TUNER-RAN.TXT
