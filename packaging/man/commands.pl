#!/usr/bin/perl
# Prints help2man's include text for zolcat's COMMANDS section: for each command that
# `zolcat --help` lists, the command's own --help (usage, description, options and arguments)
# as roff, so that the page says all the program says.
#
#   perl commands.pl ZOLCAT
use strict;
use warnings;

sub roff {
    my ($text) = @_;
    $text =~ s/\\/\\e/g;
    $text =~ s/-/\\-/g;
    $text =~ s/^([.'])/\\&$1/;
    return $text;
}

my ($program) = @ARGV;
die "usage: commands.pl ZOLCAT\n" unless defined $program;
my $overview = `"$program" --help`;
die "\"$program --help\" failed\n" if $? != 0;
my @commands;
my $listing = 0;
for my $line (split /\n/, $overview) {
    if ($line eq 'Commands:') {
        $listing = 1;
    } elsif ($listing && $line =~ /^  (\S+)\s/) {
        push @commands, $1;
    } elsif ($listing) {
        last;
    }
}
die "\"$program --help\" lists no commands\n" unless @commands;
print "[COMMANDS]\n";
for my $command (@commands) {
    my $help = `"$program" "$command" --help`;
    die "\"$program $command --help\" failed\n" if $? != 0 || $help eq '';
    my @lines = split /\n/, $help;
    (my $usage = shift @lines) =~ s/^Usage:\s*//;
    print ".SS \"", roff($usage), "\"\n";
    # What the previous line began: an item whose description may go on, or a paragraph.
    my $open = '';
    for my $line (@lines) {
        if ($line =~ /^\s*$/) {
            $open = '';
        } elsif ($line =~ /^(\S.*):$/) {
            print ".PP\n", roff($1), ":\n";
            $open = '';
        } elsif ($line =~ /^  (\S.*?)(?:\s{2,}(\S.*))?$/) {
            print ".TP\n.B ", roff($1), "\n";
            print roff($2), "\n" if defined $2;
            $open = 'item';
        } elsif ($open eq 'item' && $line =~ /^\s+(\S.*)$/) {
            print roff($1), "\n";
        } elsif ($open eq 'paragraph') {
            print roff($line), "\n";
        } else {
            print ".PP\n", roff($line), "\n";
            $open = 'paragraph';
        }
    }
}
