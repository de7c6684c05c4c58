# SPDX-License-Identifier: Apache-2.0
# Orca's customizations for the screen reader test: no speech server is
# started, so that Orca only writes each utterance to its debug log as a
# SPEECH OUTPUT line, and each line reaches the log as it is written, for
# the test to read as it comes.
import orca.debug
import orca.speech

orca.speech.init = lambda: None
if orca.debug.debugFile is not None:
    orca.debug.debugFile.reconfigure(line_buffering=True)
